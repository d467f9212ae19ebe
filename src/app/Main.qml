import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Queyan

ApplicationWindow {
    id: window

    // Where the design system plugs in: the dark flag of ThemeService and the
    // text scale of FontSizeService, read while those services exist.
    readonly property QtObject themeService: Registry.find("ThemeService")
    readonly property QtObject fontSizeService: Registry.find("FontSizeService")
    readonly property bool darkMode: themeService !== null && themeService.isDarkMode === true
    readonly property real textScale: fontSizeService !== null && typeof fontSizeService.fontScale === "number"
                                      ? fontSizeService.fontScale : 1.0

    objectName: "appWindow"
    width: 1100
    height: 760
    minimumWidth: 360
    minimumHeight: 520
    visible: true
    title: "雀言坊"

    Material.theme: darkMode ? Material.Dark : Material.Light
    // Every control of every page inherits this font, so a new scale re-lays
    // out all open pages at once.
    font.pixelSize: Math.round(14 * textScale)

    // A press outside the text field being edited ends the editing
    // (FocusReleaseFilter, installed by App).

    AppNavigator {
        anchors.fill: parent
    }

    NoticeHost {
        anchors.fill: parent
        z: 100
    }
}
