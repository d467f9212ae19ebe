import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Queyan.Design
import Queyan.Widgets
import Queyan.TtsTextReader

// One input card: icon, title and line above a multi-line field bound to a
// TextInputModel both ways (the controller may cut the text).
CardFrame {
    id: card

    property TextInputModel input
    property string icon
    property string title
    property string line
    property string hint
    property color accent
    property bool larger: false

    readonly property int minLines: larger ? 12 : 10
    readonly property int maxLines: larger ? 20 : 16

    RowLayout {
        spacing: Ui.dp(10)
        Rectangle {
            implicitWidth: Ui.dp(36); implicitHeight: Ui.dp(36); radius: Ui.dp(10)
            color: DesignTokens.withOpacity(card.accent, 0.15)
            MaterialIcon { anchors.centerIn: parent; name: card.icon; size: 20; color: DesignTokens.readable(card.accent, Qt.tint(card.fill, DesignTokens.withOpacity(card.accent, 0.15)), 3) }
        }
        ColumnLayout {
            spacing: Ui.dp(2)
            Label { textFormat: Text.PlainText; text: card.title; font.bold: true; font.pixelSize: Ui.sp(15) }
            Label { textFormat: Text.PlainText; text: card.line; color: AppColor.themeSecondaryTextColor; font.pixelSize: Ui.sp(12) }
        }
    }

    ScrollView {
        width: parent.width
        height: Math.min(Math.max(field.contentHeight, fontMetrics.height * card.minLines),
                         fontMetrics.height * card.maxLines) + field.topPadding + field.bottomPadding

        FormTextArea {
            id: field
            objectName: card.objectName + "Field"
            placeholderText: card.hint
            placeholderTextColor: DesignTokens.tones.placeholder
            padding: Ui.dp(12)
            wrapMode: TextEdit.Wrap
            font.pixelSize: Ui.sp(15)
            Component.onCompleted: pullText()
            onTextChanged: if (card.input && card.input.text !== text) card.input.text = text
            background: Rectangle {
                radius: Ui.dp(10)
                color: DesignTokens.withOpacity(card.accent, 0.05)
                border.width: field.activeFocus ? Ui.dp(1.5) : Ui.dp(1)
                border.color: DesignTokens.withOpacity(card.accent, field.activeFocus ? 0.8 : 0.3)
            }
            // The controller's cut arrives while the field is still taking
            // the edit: set text and cursor once the edit is over.
            function pullText() {
                if (card.input && field.text !== card.input.text) {
                    field.text = card.input.text
                    field.cursorPosition = card.input.cursorPosition
                }
            }
            Connections {
                target: card.input
                function onTextChanged() { Qt.callLater(field.pullText) }
            }
        }
    }
    FontMetrics { id: fontMetrics; font: field.font }
}
