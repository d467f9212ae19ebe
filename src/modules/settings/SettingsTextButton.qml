import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Queyan.Design
import Queyan.Widgets

// A flat button of a settings tile: an icon and a label in the primary colour.
Button {
    id: button

    property string iconName
    property color tint: DesignTokens.primaryText

    flat: true
    padding: Ui.dp(8)
    Material.foreground: tint
    Accessible.name: text
    Keys.onReturnPressed: clicked()
    Keys.onEnterPressed: clicked()

    contentItem: Row {
        spacing: Ui.dp(4)

        MaterialIcon {
            anchors.verticalCenter: parent.verticalCenter
            name: button.iconName
            size: 16
            color: button.tint
        }
        Text {
            anchors.verticalCenter: parent.verticalCenter
            text: button.text
            textFormat: Text.PlainText
            color: button.tint
            font.pixelSize: Ui.sp(14)
            font.bold: true
        }
    }

    FocusRing { shown: button.visualFocus; cornerRadius: Ui.dp(10) }
}
