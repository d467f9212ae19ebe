import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Queyan.Design
import Queyan.Widgets
import Queyan.Settings
// The display section: dark mode, following the desktop, the colour schemes and the background pictures.
Window {
    width: 560; height: 1100
    Material.theme: ThemeService.isDarkMode ? Material.Dark : Material.Light
    AppBackground { id: background; anchors.fill: parent }
    Flickable {
        anchors.fill: parent
        contentHeight: section.height + 48
        ThemeSettingsWidget {
            id: section
            x: 20; y: 24
            width: parent.width - 40
            backdrop: background
        }
    }
    NoticeHost { anchors.fill: parent }
}
