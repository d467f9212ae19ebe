import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Queyan.Design
import Queyan.Widgets

// The speech settings panel as the settings page shows it. The scene has no
// speech services: the system tile shows as unavailable.
Window {
    width: 560; height: 1100
    color: ThemeService.isDarkMode ? "#1E1E2E" : "#F5F6FA"
    Material.theme: ThemeService.isDarkMode ? Material.Dark : Material.Light

    Flickable {
        anchors.fill: parent
        contentHeight: panel.implicitHeight + 32
        HybridTtsSettingsWidget {
            id: panel
            x: 16; y: 16
            width: parent.width - 32
        }
    }
}
