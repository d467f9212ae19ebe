import QtQuick
import Queyan.Design
import Queyan.Widgets

// A paragraph card's button: neutral grey, or in its own colour while active.
TapArea {
    id: button

    property string icon
    property string label
    property bool active: false
    property color activeColor: DesignTokens.primaryText
    property bool large: false
    readonly property color tint: active ? activeColor : DesignTokens.tones.textMuted

    implicitHeight: large ? Ui.dp(44) : Ui.dp(38)
    ringRadius: Ui.dp(12)

    Rectangle {
        anchors.fill: parent
        radius: Ui.dp(12)
        color: DesignTokens.withOpacity(button.tint, 0.1)
        border.width: 1
        border.color: DesignTokens.withOpacity(button.tint, 0.3)
    }
    Row {
        anchors.centerIn: parent
        spacing: Ui.dp(6)
        MaterialIcon { anchors.verticalCenter: parent.verticalCenter; name: button.icon; size: button.large ? 20 : 18; color: button.tint }
        Text {
            anchors.verticalCenter: parent.verticalCenter
            textFormat: Text.PlainText
            text: button.label
            color: button.tint
            font.pixelSize: Ui.sp(button.large ? 15 : 14)
            font.weight: Font.DemiBold
        }
    }
}
