import QtQuick
import QtQuick.Layouts
import Queyan.Design
import Queyan.Widgets

// A button of the stress page: filled in the primary colour, or outlined; a
// busy one is disabled and shows a small white ring instead of its label.
Rectangle {
    id: button

    property string text
    property string icon
    property bool outlined: false
    property bool busy: false
    property bool large: false
    readonly property color ink: outlined ? (ThemeService.isDarkMode ? FixedColors.violet69 : DesignTokens.primary) : "white"

    signal tapped()

    implicitWidth: label.implicitWidth + Ui.dp(large ? 40 : 32)
    implicitHeight: Ui.dp(large ? 52 : 46)
    radius: Ui.dp(12)
    color: outlined ? "transparent" : DesignTokens.primary
    opacity: busy ? 0.8 : 1
    border.width: outlined ? 1.5 : 0
    border.color: ink

    RowLayout {
        id: label
        anchors.centerIn: parent
        visible: !button.busy
        spacing: Ui.dp(6)
        MaterialIcon {
            visible: button.icon !== ""
            name: button.icon
            size: button.large ? 20 : 18
            color: button.ink
        }
        Text {
            text: button.text
            textFormat: Text.PlainText
            color: button.ink
            font.pixelSize: Ui.sp(button.large ? 17 : 15)
            font.weight: Font.DemiBold
        }
    }
    ProgressRing {
        objectName: "stressButtonBusy"
        anchors.centerIn: parent
        visible: button.busy
        width: Ui.dp(20)
        height: Ui.dp(20)
        strokeWidth: Ui.dp(2)
        color: "white"
    }
    TapArea {
        anchors.fill: parent
        enabled: !button.busy
        ringRadius: button.radius
        onTapped: button.tapped()
    }
}
