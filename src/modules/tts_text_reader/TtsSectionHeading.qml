import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Queyan.Design
import Queyan.Widgets

// A small heading above a card: an icon in the primary colour and a bold text.
RowLayout {
    property string icon
    property string text

    spacing: Ui.dp(6)
    MaterialIcon { name: parent.icon; size: 20; color: DesignTokens.primaryText }
    Label { textFormat: Text.PlainText; text: parent.text; font.bold: true; font.pixelSize: Ui.sp(16) }
}
