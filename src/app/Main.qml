import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Queyan.Framework
import Queyan.Design
import Queyan.Widgets

ApplicationWindow {
    id: window

    objectName: "appWindow"
    width: 1100
    height: 760
    minimumWidth: 360
    minimumHeight: 520
    visible: true
    title: "雀言坊"

    // Every control of every page takes its colours from the theme service
    // and inherits this font, so a new theme or text scale reaches all open
    // pages at once.
    Material.theme: ThemeService.isDarkMode ? Material.Dark : Material.Light
    Material.primary: ThemeService.primaryColor
    Material.accent: ThemeService.primaryColor
    Material.background: ThemeService.theme.scaffoldBackground
    Material.foreground: ThemeService.theme.bodyMedium.color
    font.pixelSize: Ui.sp(14)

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
