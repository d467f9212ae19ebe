pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Queyan.Design
import Queyan.Widgets
import Queyan.Domain.Morphology

// The root, stem and aspect of one reading, as the morphology panel and the
// root/aspect card show it; the aspect partner is a word the user can tap.
Column {
    id: box

    required property rootAspectAnalysis reading
    property bool dark: ThemeService.isDarkMode
    readonly property color primary: DesignTokens.primaryText
    readonly property color textColor: DesignTokens.tones.text
    readonly property color mutedColor: DesignTokens.tones.textMuted
    readonly property bool hasAspect: reading.aspectLabel !== ""

    signal wordTap(string word)

    spacing: Ui.dp(10)

    Rectangle {
        width: box.width
        height: rootRows.implicitHeight + Ui.dp(24)
        radius: Ui.dp(10)
        color: Qt.rgba(box.primary.r, box.primary.g, box.primary.b, box.dark ? 0.1 : 0.05)
        border.width: 1
        border.color: Qt.rgba(box.primary.r, box.primary.g, box.primary.b, 0.2)
        Column {
            id: rootRows
            x: Ui.dp(12)
            y: Ui.dp(12)
            spacing: Ui.dp(8)
            Row {
                objectName: "rootRow"
                spacing: Ui.dp(8)
                MaterialIcon { name: "nature"; size: 18; color: box.primary; anchors.verticalCenter: parent.verticalCenter }
                Text {
                    anchors.verticalCenter: parent.verticalCenter
                    text: "词根: "
                    color: box.mutedColor
                    font.pixelSize: Ui.sp(14)
                }
                TextEdit {
                    anchors.verticalCenter: parent.verticalCenter
                    readOnly: true
                    selectByMouse: true
                    activeFocusOnTab: false
                    text: box.reading.root
                    textFormat: TextEdit.PlainText
                    color: box.textColor
                    font.pixelSize: Ui.sp(14)
                    font.weight: Font.DemiBold
                }
            }
            Row {
                objectName: "stemRow"
                spacing: Ui.dp(8)
                MaterialIcon { name: "park"; size: 18; color: box.primary; anchors.verticalCenter: parent.verticalCenter }
                Text {
                    anchors.verticalCenter: parent.verticalCenter
                    text: "词干: "
                    color: box.mutedColor
                    font.pixelSize: Ui.sp(14)
                }
                TextEdit {
                    anchors.verticalCenter: parent.verticalCenter
                    readOnly: true
                    selectByMouse: true
                    activeFocusOnTab: false
                    text: box.reading.stem
                    textFormat: TextEdit.PlainText
                    color: box.textColor
                    font.pixelSize: Ui.sp(14)
                    font.weight: Font.DemiBold
                }
            }
        }
    }

    Rectangle {
        objectName: "aspectBox"
        visible: box.hasAspect
        width: box.width
        height: aspectRows.implicitHeight + Ui.dp(24)
        radius: Ui.dp(10)
        color: Qt.rgba(box.primary.r, box.primary.g, box.primary.b, box.dark ? 0.1 : 0.05)
        border.width: 1
        border.color: Qt.rgba(box.primary.r, box.primary.g, box.primary.b, 0.2)
        Column {
            id: aspectRows
            x: Ui.dp(12)
            y: Ui.dp(12)
            width: parent.width - Ui.dp(24)
            spacing: Ui.dp(10)
            Row {
                spacing: Ui.dp(10)
                Rectangle {
                    width: Ui.dp(32)
                    height: Ui.dp(32)
                    radius: Ui.dp(16)
                    color: Qt.rgba(box.primary.r, box.primary.g, box.primary.b, 0.12)
                    MaterialIcon { anchors.centerIn: parent; name: "check_circle"; size: 18; color: box.primary }
                }
                Column {
                    Text { text: "当前动词体"; color: box.mutedColor; font.pixelSize: Ui.sp(12) }
                    Text {
                        objectName: "aspectName"
                        text: box.reading.aspectLabel
                        color: box.textColor
                        font.pixelSize: Ui.sp(15)
                        font.weight: Font.DemiBold
                    }
                }
            }
            Rectangle {
                visible: box.reading.hasAspectPair
                width: parent.width
                height: 1
                color: Qt.rgba(box.primary.r, box.primary.g, box.primary.b, 0.2)
            }
            Item {
                visible: box.reading.hasAspectPair
                width: parent.width
                height: Math.max(pairRow.implicitHeight, searchButton.height)
                Row {
                    id: pairRow
                    spacing: Ui.dp(10)
                    Rectangle {
                    width: Ui.dp(32)
                    height: Ui.dp(32)
                    radius: Ui.dp(16)
                    color: Qt.rgba(box.primary.r, box.primary.g, box.primary.b, 0.12)
                    MaterialIcon { anchors.centerIn: parent; name: "swap_horiz"; size: 18; color: box.primary }
                }
                    Column {
                        Text { text: "配对体"; color: box.mutedColor; font.pixelSize: Ui.sp(12) }
                        Text {
                            id: partnerText
                            objectName: "aspectPartner"
                            text: box.reading.aspectPairLabel + ": " + box.reading.aspectPairWord
                            textFormat: Text.PlainText
                            color: box.primary
                            font.pixelSize: Ui.sp(15)
                            font.weight: Font.DemiBold
                            font.underline: true
                            TapArea {
                                objectName: "aspectPartnerTap"
                                anchors.fill: parent
                                onTapped: box.wordTap(box.reading.aspectPairWord)
                            }
                        }
                    }
                }
                ToolButton {
                    id: searchButton
                    objectName: "aspectPartnerSearch"
                    anchors.right: parent.right
                    anchors.verticalCenter: parent.verticalCenter
                    width: Ui.dp(36)
                    height: Ui.dp(36)
                    focusPolicy: Qt.StrongFocus
                    contentItem: MaterialIcon { name: "search"; size: 20; color: box.primary }
                    background: Rectangle { radius: Ui.dp(18); color: "transparent"; FocusRing { cornerRadius: Ui.dp(18) } }
                    AppToolTip {
                        visible: searchButton.hovered || searchButton.activeFocus
                        text: "查询配对体"
                    }
                    onClicked: box.wordTap(box.reading.aspectPairWord)
                }
            }
        }
    }
}
