import QtQuick
import QtQuick.Controls
import Queyan.Design
import Queyan.Widgets
import Queyan.Domain.Morphology

// A paradigm table of the morphology panel: a header row and one row per
// label with its forms; real forms are tappable words, "-" is grey and inert.
// "primary" tables span the width (2 : 1 : 1 …) on the theme's gradient
// header; the others have fixed columns in a grey frame and scroll sideways
// when the space is narrower than `minimumWidth`.
Item {
    id: table

    property var headers: []
    property list<morphologyTableRow> rows
    property bool primaryStyle: false
    property real labelWidth: Ui.dp(100)
    property real columnWidth: Ui.dp(120)
    property real minimumWidth: Ui.dp(400)
    property real cellTextSize: Ui.sp(14)
    // The panel's captured dark flag; the panel decides when it changes.
    property bool dark: false

    signal wordTap(string word)

    readonly property color primary: DesignTokens.primaryText
    readonly property real fixedWidth: Math.max(minimumWidth, labelWidth + columnWidth * (headers.length - 1))
    readonly property real contentWidth: primaryStyle ? width : fixedWidth
    readonly property real radiusSize: primaryStyle ? Ui.dp(12) : Ui.dp(8)
    readonly property color frameColor: primaryStyle ? Qt.rgba(primary.r, primary.g, primary.b, dark ? 0.3 : 0.2)
                                                    : DesignTokens.tonesFor(dark).tableFrame

    function columnX(index) {
        if (!primaryStyle)
            return index === 0 ? 0 : labelWidth + columnWidth * (index - 1)
        const unit = contentWidth / (headers.length + 1)
        return index === 0 ? 0 : unit * (index + 1)
    }
    function columnSpan(index) {
        if (!primaryStyle)
            return index === 0 ? labelWidth : columnWidth
        const unit = contentWidth / (headers.length + 1)
        return index === 0 ? unit * 2 : unit
    }

    implicitHeight: scroller.implicitHeight

    Flickable {
        id: scroller
        width: table.width
        implicitHeight: frame.height + (table.contentWidth > table.width ? Ui.dp(8) : 0)
        height: implicitHeight
        contentWidth: table.contentWidth
        contentHeight: frame.height
        flickableDirection: Flickable.HorizontalFlick
        interactive: table.contentWidth > table.width
        clip: true
        ScrollBar.horizontal: ScrollBar { policy: scroller.interactive ? ScrollBar.AsNeeded : ScrollBar.AlwaysOff }

        Rectangle {
            id: frame
            width: table.contentWidth
            height: body.height
            radius: table.radiusSize
            color: "transparent"
            border.width: table.primaryStyle ? 1.5 : 1
            border.color: table.frameColor
            clip: true

            Column {
                id: body
                width: parent.width

                Rectangle {
                    width: parent.width
                    height: Ui.dp(40)
                    radius: table.radiusSize
                    gradient: table.primaryStyle ? headerGradient : null
                    color: table.primaryStyle ? "transparent" : DesignTokens.tonesFor(table.dark).tableHeader
                    Gradient {
                        id: headerGradient
                        orientation: Gradient.Horizontal
                        GradientStop { position: 0; color: Qt.rgba(table.primary.r, table.primary.g, table.primary.b, table.dark ? 0.8 : 0.1) }
                        GradientStop { position: 1; color: Qt.rgba(DesignTokens.secondary.r, DesignTokens.secondary.g, DesignTokens.secondary.b, table.dark ? 0.6 : 0.05) }
                    }
                    Repeater {
                        model: table.headers
                        Text {
                            textFormat: Text.PlainText
                            required property string modelData
                            required property int index
                            x: table.columnX(index)
                            width: table.columnSpan(index)
                            height: parent.height
                            horizontalAlignment: Text.AlignHCenter
                            verticalAlignment: Text.AlignVCenter
                            text: modelData
                            font.pixelSize: Ui.sp(14)
                            font.weight: Font.DemiBold
                            font.letterSpacing: table.primaryStyle ? 0.5 : 0
                            color: table.primaryStyle ? (table.dark ? DesignTokens.tonesFor(true).text : table.primary)
                                                      : DesignTokens.tonesFor(table.dark).text
                        }
                    }
                }

                Repeater {
                    model: table.rows
                    Rectangle {
                        id: rowItem
                        required property morphologyTableRow modelData
                        required property int index
                        objectName: "morphologyTableRow"
                        width: body.width
                        height: Ui.dp(38)
                        color: !table.primaryStyle || index % 2 === 1 ? "transparent"
                             : table.dark ? Qt.rgba(0x1A / 255, 0x1A / 255, 0x2E / 255, 0.3)
                             : Qt.rgba(table.primary.r, table.primary.g, table.primary.b, 0.02)
                        Rectangle {
                            width: parent.width
                            height: 1
                            color: table.primaryStyle ? Qt.rgba(table.primary.r, table.primary.g, table.primary.b, 0.1) : table.frameColor
                        }
                        Text {
                            objectName: "morphologyRowLabel"
                            x: table.columnX(0)
                            width: table.columnSpan(0)
                            height: parent.height
                            horizontalAlignment: Text.AlignHCenter
                            verticalAlignment: Text.AlignVCenter
                            text: rowItem.modelData.label
                            textFormat: Text.PlainText
                            font.pixelSize: table.primaryStyle ? Ui.sp(13) : Ui.sp(14)
                            font.weight: table.primaryStyle ? Font.DemiBold : Font.Medium
                            color: DesignTokens.tonesFor(table.dark).text
                        }
                        Repeater {
                            model: rowItem.modelData.cells
                            Item {
                                id: cellItem
                                required property morphologyFormCell modelData
                                required property int index
                                x: table.columnX(index + 1)
                                width: table.columnSpan(index + 1)
                                height: rowItem.height
                                Text {
                                    id: formText
                                    objectName: "morphologyFormCell"
                                    anchors.centerIn: parent
                                    width: parent.width - Ui.dp(4)
                                    horizontalAlignment: Text.AlignHCenter
                                    elide: Text.ElideRight
                                    text: cellItem.modelData.text
                                    textFormat: Text.PlainText
                                    font.pixelSize: table.cellTextSize
                                    font.weight: Font.Medium
                                    font.underline: cellItem.modelData.tappable
                                    color: cellItem.modelData.tappable ? table.primary : DesignTokens.tonesFor(table.dark).textFaint
                                }
                                TapArea {
                                    objectName: "morphologyFormTap"
                                    anchors.centerIn: parent
                                    width: Math.min(parent.width, formText.implicitWidth + Ui.dp(8))
                                    height: formText.implicitHeight + Ui.dp(4)
                                    visible: cellItem.modelData.tappable
                                    enabled: visible
                                    onTapped: table.wordTap(cellItem.modelData.text)
                                }
                            }
                        }
                    }
                }
            }
        }
    }
}
