import QtQuick
import Queyan.Design
import Queyan.Widgets

// A feedback's status as the server words it, in the colour of its code on
// a light tint of that colour.
ChoiceChip {
    id: chip

    // The colour of the status code (FeedbackController.getStatusColor).
    required property color tone

    objectName: "feedbackStatusChip"
    visible: text !== ""
    horizontalRoom: Ui.dp(16)
    fill: DesignTokens.withOpacity(tone, ThemeService.isDarkMode ? 0.22 : 0.12)
    ink: DesignTokens.textOn(chip.tone, ThemeService.isDarkMode)
    textSize: Ui.sp(12)
    textWeight: Font.DemiBold
}
