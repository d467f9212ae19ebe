import QtQuick
import Queyan.Design
import Queyan.Widgets

// A quick button: an icon and a label in the primary colour on a tinted,
// bordered pill; Tab reaches it, Enter and Space press it.
TapArea {
    id: button

    property string icon
    property string text
    readonly property color ink: DesignTokens.primaryText

    implicitWidth: row.implicitWidth + Ui.dp(28)
    implicitHeight: Ui.dp(40)
    ringRadius: height / 2

    Rectangle {
        anchors.fill: parent
        radius: height / 2
        color: DesignTokens.withOpacity(DesignTokens.primary, button.containsMouse ? 0.16 : 0.08)
        border.width: 1
        border.color: DesignTokens.withOpacity(DesignTokens.primary, 0.3)
    }
    Row {
        id: row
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
            text: button.text
            textFormat: Text.PlainText
            color: button.ink
            font.pixelSize: Ui.sp(14)
            font.weight: Font.DemiBold
        }
    }
}
