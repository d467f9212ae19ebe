import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Queyan.Design
import Queyan.Widgets
import Queyan.Settings
// The words-per-group choices, the alphabet's chips and the cache tile that opens the clearing sheet.
Window {
    width: 560; height: 640
    Material.theme: ThemeService.isDarkMode ? Material.Dark : Material.Light
    AppBackground { id: background; anchors.fill: parent }
    Column {
        x: 20; y: 24
        width: parent.width - 40
        WordsPerGroupTile { width: parent.width; backdrop: background }
        AlphabetSettingsWidget { width: parent.width; backdrop: background }
        ClearCacheTile { width: parent.width; backdrop: background }
    }
    NoticeHost { anchors.fill: parent }
}
