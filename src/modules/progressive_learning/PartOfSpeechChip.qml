import QtQuick
import Queyan.Design
import Queyan.Widgets

// The small part-of-speech chip beside a card's heading; nothing when empty.
ChoiceChip {
    objectName: "partOfSpeechChip"
    visible: text !== ""
    horizontalRoom: Ui.dp(16)
    fill: DesignTokens.withOpacity(DesignTokens.primary, 0.12)
    ink: DesignTokens.primaryText
    textSize: Ui.sp(12)
}
