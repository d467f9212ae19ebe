import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Queyan.Design
import Queyan.Widgets
import Queyan.Settings
// The daily goal's slider, the text scale (applied at once) and the haptic and card tilt switches.
Window {
    width: 560; height: 820
    Material.theme: ThemeService.isDarkMode ? Material.Dark : Material.Light
    AppBackground { id: background; anchors.fill: parent }
    Flickable {
        anchors.fill: parent
        contentHeight: column.height + 48
        Column {
            id: column
            x: 20; y: 24
            width: parent.width - 40
            spacing: 12
            LearningGoalSettingsWidget { width: parent.width }
            FontSizeSettingsWidget { width: parent.width; backdrop: background }
            HapticSettingsWidget { width: parent.width; backdrop: background }
        }
    }
    NoticeHost { anchors.fill: parent }
}
