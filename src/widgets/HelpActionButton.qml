import QtQuick
import QtQuick.Layouts
import Queyan.Design
import Queyan.Widgets

// A button of the help centre's feedback card: icon and label in the accent
// on a light tint of it. Always enabled.
Rectangle {
    id: button

    required property string label
    required property string icon
    required property color accent

    readonly property bool dark: ThemeService.isDarkMode
    readonly property color ink: DesignTokens.textOn(accent, dark)

    signal tapped()

    implicitHeight: Ui.dp(46)
    radius: Ui.dp(12)
    color: DesignTokens.withOpacity(accent, tap.pressed ? 0.26 : tap.containsMouse ? 0.18 : 0.12)
    border.width: Ui.dp(1)
    border.color: DesignTokens.withOpacity(accent, 0.3)

    Row {
        anchors.centerIn: parent
        spacing: Ui.dp(6)
        MaterialIcon {
            anchors.verticalCenter: parent.verticalCenter
            name: button.icon
            size: 18
            color: button.ink
        }
        Text {
            anchors.verticalCenter: parent.verticalCenter
            text: button.label
            textFormat: Text.PlainText
            color: button.ink
            font.pixelSize: Ui.sp(14)
            font.weight: Font.DemiBold
        }
    }

    TapArea {
        id: tap
        objectName: button.objectName + "Tap"
        anchors.fill: parent
        ringRadius: button.radius
        Accessible.name: button.label
        onTapped: button.tapped()
    }
}
