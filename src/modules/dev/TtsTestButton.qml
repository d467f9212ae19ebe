import QtQuick
import Queyan.Design
import Queyan.Widgets

// A button of the speech test page: filled in `fill`, or outlined; while
// `busy` a small ring takes the icon's place.
TapArea {
    id: button

    property string text
    property string icon
    property color fill: DesignTokens.primary
    property bool outlined: false
    property bool busy: false

    readonly property bool dark: ThemeService.isDarkMode
    readonly property color face: DesignTokens.readable(fill, "white", 4.5)
    readonly property color ink: outlined ? DesignTokens.textOn(fill, dark) : "white"

    implicitWidth: content.implicitWidth + Ui.dp(32)
    implicitHeight: Ui.dp(46)
    ringRadius: frame.radius
    opacity: enabled ? 1 : 0.55
    Accessible.name: text

    Rectangle {
        id: frame
        anchors.fill: parent
        radius: Ui.dp(12)
        color: button.outlined ? "transparent" : (button.pressed ? Qt.darker(button.face, 1.15) : button.face)
        border.width: button.outlined ? 1 : 0
        border.color: button.ink
    }
    Row {
        id: content
        anchors.centerIn: parent
        spacing: Ui.dp(8)
        ProgressRing {
            anchors.verticalCenter: parent.verticalCenter
            visible: button.busy
            width: Ui.dp(16)
            height: Ui.dp(16)
            strokeWidth: Ui.dp(2)
            color: button.ink
        }
        MaterialIcon {
            anchors.verticalCenter: parent.verticalCenter
            visible: !button.busy && button.icon !== ""
            name: button.icon
            size: 18
            color: button.ink
        }
        Text {
            anchors.verticalCenter: parent.verticalCenter
            text: button.text
            textFormat: Text.PlainText
            color: button.ink
            font.pixelSize: Ui.sp(15)
            font.bold: true
        }
    }
}
