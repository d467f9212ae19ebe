import QtQuick
import Queyan.Design
import Queyan.Widgets

// The one chip of the program: an optional icon and a text on a rounded
// face, drawn as its page asks. A chip that can be pressed (a choice, a
// filter, a word) is a Tab stop that a tap, Enter or Space presses, all
// alike; a chip that only tells something is no stop at all.
Item {
    id: chip

    property string text
    property string icon
    // After the text (the tick of a chosen chip).
    property string trailingIcon
    property bool pressable: false
    // The icon above the text instead of before it.
    property bool stacked: false

    property color fill: "transparent"
    property color edge: "transparent"
    property real edgeWidth: 0
    property real cornerRadius: height / 2
    // Over the fill, faded in while shown (a lit or chosen chip).
    property bool gradientShown: false
    property color gradientFrom: fill
    property color gradientTo: fill
    // Beneath the face while shown.
    property bool glowShown: false
    property color glowColor: "transparent"
    property real glowBlur: Ui.dp(8)
    property real glowOffset: Ui.dp(2)
    property bool animated: true

    property color ink: DesignTokens.tones.text
    property color iconInk: ink
    property real textSize: Ui.sp(13)
    property int textWeight: Font.Medium
    property real iconSize: 16
    property real spacing: Ui.dp(4)
    // Room around the content: both sides together, top and bottom together.
    property real horizontalRoom: Ui.dp(20)
    property real verticalRoom: Ui.dp(6)
    // A height of its own, or 0 for its content's.
    property real fixedHeight: 0
    // More content after the text (a count), beside it only.
    default property alias extra: content.data
    readonly property alias textItem: label

    signal activated()

    readonly property Item shownContent: stacked ? stackedContent : content
    implicitWidth: shownContent.implicitWidth + horizontalRoom
    implicitHeight: fixedHeight > 0 ? fixedHeight : shownContent.implicitHeight + verticalRoom

    BoxShadow {
        anchors.fill: face
        anchors.margins: -margin
        radius: face.radius
        blurRadius: chip.glowBlur
        offsetY: chip.glowOffset
        color: chip.glowColor
        opacity: chip.glowShown ? 1 : 0
        visible: opacity > 0
        Behavior on opacity { enabled: chip.animated; NumberAnimation { duration: 200 } }
    }

    Rectangle {
        id: face
        objectName: "chipFace"
        anchors.fill: parent
        radius: chip.cornerRadius
        color: chip.fill
        border.width: chip.edgeWidth
        border.color: chip.edge
        Behavior on color { enabled: chip.animated; ColorAnimation { duration: 200 } }
    }

    Rectangle {
        anchors.fill: parent
        radius: face.radius
        opacity: chip.gradientShown ? 1 : 0
        visible: opacity > 0
        Behavior on opacity { enabled: chip.animated; NumberAnimation { duration: 200 } }
        gradient: Gradient {
            orientation: Gradient.Horizontal
            GradientStop { position: 0; color: chip.gradientFrom }
            GradientStop { position: 1; color: chip.gradientTo }
        }
    }

    // The two layouts share their marks; Grid would keep room for a hidden one.
    component ChipIcon: MaterialIcon {
        size: chip.iconSize
        color: chip.iconInk
    }
    component ChipText: Text {
        text: chip.text
        visible: chip.text !== ""
        textFormat: Text.PlainText
        color: chip.ink
        font.pixelSize: chip.textSize
        font.weight: chip.textWeight
    }

    Row {
        id: content
        visible: !chip.stacked
        anchors.centerIn: parent
        spacing: chip.spacing

        ChipIcon {
            objectName: "chipIcon"
            anchors.verticalCenter: parent.verticalCenter
            visible: chip.icon !== ""
            name: chip.icon
        }
        ChipText {
            id: label
            objectName: "chipLabel"
            anchors.verticalCenter: parent.verticalCenter
        }
        ChipIcon {
            anchors.verticalCenter: parent.verticalCenter
            visible: chip.trailingIcon !== ""
            name: chip.trailingIcon
        }
    }

    Column {
        id: stackedContent
        visible: chip.stacked
        anchors.centerIn: parent
        spacing: chip.spacing

        ChipIcon {
            anchors.horizontalCenter: parent.horizontalCenter
            visible: chip.icon !== ""
            name: chip.icon
        }
        ChipText {
            anchors.horizontalCenter: parent.horizontalCenter
        }
    }

    TapArea {
        objectName: "chipTap"
        anchors.fill: parent
        enabled: chip.pressable
        visible: chip.pressable
        ringRadius: face.radius
        Accessible.role: Accessible.Button
        Accessible.name: chip.text
        onTapped: chip.activated()
    }
}
