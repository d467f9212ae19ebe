import QtQuick
import Queyan.Design
import Queyan.Widgets

// A feedback's status as the server words it, in the colour of its code on
// a light tint of that colour.
Rectangle {
    id: chip

    required property string text
    // The colour of the status code (FeedbackController.getStatusColor).
    required property color tone

    objectName: "feedbackStatusChip"
    implicitWidth: label.implicitWidth + Ui.dp(16)
    implicitHeight: label.implicitHeight + Ui.dp(6)
    radius: height / 2
    color: DesignTokens.withOpacity(tone, ThemeService.isDarkMode ? 0.22 : 0.12)
    visible: text !== ""

    Text {
        id: label
        anchors.centerIn: parent
        text: chip.text
        textFormat: Text.PlainText
        color: DesignTokens.textOn(chip.tone, ThemeService.isDarkMode)
        font.pixelSize: Ui.sp(12)
        font.weight: Font.DemiBold
    }
}
