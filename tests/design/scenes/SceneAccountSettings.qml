import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Queyan.Design
import Queyan.Widgets
// The study settings' account section over the app background.
Window {
    width: 480; height: 260
    Material.theme: ThemeService.isDarkMode ? Material.Dark : Material.Light
    AppBackground { id: background; anchors.fill: parent }
    AccountSettingsWidget {
        x: 20; y: 24
        width: parent.width - 40
        backdrop: background
    }
}
