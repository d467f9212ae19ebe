import QtQuick
import Queyan.Design
import Queyan.Widgets

// A section heading of the feedback sheets.
Text {
    textFormat: Text.PlainText
    font.pixelSize: Ui.sp(16)
    font.weight: Font.Bold
    color: ThemeService.isDarkMode ? "white" : "#2C3E50"
}
