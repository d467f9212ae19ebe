import QtQuick
import QtQuick.Layouts
import Queyan.Design
import Queyan.Widgets

// A block of the speech settings panel: radius 12, a soft shadow, a header
// row (icon and text) above the content.
CardFrame {
    id: card

    property string icon
    property string title

    cornerRadius: Ui.dp(12)
    fill: DesignTokens.tones.card

    RowLayout {
        visible: card.title !== ""
        width: parent.width
        spacing: Ui.dp(8)
        MaterialIcon { name: card.icon; size: 20; color: DesignTokens.primaryText }
        Text {
            Layout.fillWidth: true
            text: card.title
            font.pixelSize: Ui.sp(15)
            font.bold: true
            color: AppColor.themeTextColor
            wrapMode: Text.Wrap
        }
    }
}
