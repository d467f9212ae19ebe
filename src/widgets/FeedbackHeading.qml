import QtQuick
import Queyan.Design
import Queyan.Widgets

// A section heading of the feedback sheets.
Text {
    textFormat: Text.PlainText
    font.pixelSize: Ui.sp(16)
    font.weight: Font.Bold
    color: DesignTokens.tones.textHeading
}
