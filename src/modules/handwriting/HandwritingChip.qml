import QtQuick
import Queyan.Design
import Queyan.Widgets

// A small tinted chip: an optional icon and a text.
Rectangle {
    id: chip

    property string icon
    property string text
    property alias label: label

    implicitWidth: row.implicitWidth + Ui.dp(20)
    implicitHeight: Ui.dp(30)
    radius: height / 2
    color: DesignTokens.withOpacity(DesignTokens.primary, 0.1)

    Row {
        id: row
        anchors.centerIn: parent
        spacing: Ui.dp(4)
        MaterialIcon {
            visible: chip.icon !== ""
            anchors.verticalCenter: parent.verticalCenter
            name: chip.icon
            size: 16
            color: DesignTokens.primaryText
        }
        Text {
            id: label
            anchors.verticalCenter: parent.verticalCenter
            text: chip.text
            textFormat: Text.PlainText
            color: DesignTokens.tones.text
            font.pixelSize: Ui.sp(13)
            font.weight: Font.DemiBold
        }
    }
}
