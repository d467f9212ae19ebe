import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Queyan.Design
import Queyan.Widgets

// A titled card of the detail pane: rows of icon, label and value, or a text.
Rectangle {
    id: card

    property string heading
    property var rows: []
    property string text

    implicitHeight: column.implicitHeight + Ui.dp(28)
    radius: Ui.dp(14)
    color: AppColor.themeCardColor
    border.width: 1
    border.color: DesignTokens.withOpacity(AppColor.themeTextColor, 0.08)

    ColumnLayout {
        id: column
        anchors { left: parent.left; right: parent.right; top: parent.top; margins: Ui.dp(14) }
        spacing: Ui.dp(8)
        Label {
            textFormat: Text.PlainText
            text: card.heading
            color: AppColor.themeTextColor
            font.pixelSize: Ui.sp(16)
            font.weight: Font.DemiBold
        }
        Repeater {
            model: card.rows
            delegate: RowLayout {
                required property var modelData
                objectName: "favoriteInfoRow"
                spacing: Ui.dp(8)
                MaterialIcon { name: modelData.icon; size: 18; color: DesignTokens.primaryText }
                Label {
                    textFormat: Text.PlainText
                    objectName: "favoriteInfoRowText"
                    text: modelData.label + ": " + modelData.value
                    color: AppColor.themeTextColor
                    font.pixelSize: Ui.sp(14)
                }
            }
        }
        Label {
            textFormat: Text.PlainText
            Layout.fillWidth: true
            visible: card.text.length > 0
            text: card.text
            color: AppColor.themeTextColor
            font.pixelSize: Ui.sp(14)
            wrapMode: Text.Wrap
        }
    }
}
