import QtQuick
import Queyan.Design
import Queyan.Widgets
import Queyan.Settings

// The display section: dark mode, following the desktop, the colour scheme
// and the background. Everything is the theme service's; the tiles show it
// and call it.
Column {
    id: section

    property Item backdrop

    objectName: "themeSettingsWidget"

    Row {
        objectName: "displaySectionTitle"
        height: Ui.dp(40)
        spacing: Ui.dp(8)

        Rectangle {
            anchors.verticalCenter: parent.verticalCenter
            width: Ui.dp(4)
            height: Ui.dp(18)
            radius: Ui.dp(2)
            color: ThemeService.primaryColor
        }
        Text {
            textFormat: Text.PlainText
            anchors.verticalCenter: parent.verticalCenter
            text: "显示"
            color: AppColor.themeTextColor
            font.bold: true
            font.pixelSize: Ui.sp(17)
        }
    }
    SettingsSwitchRow {
        objectName: "darkModeTile"
        width: parent.width
        backdrop: section.backdrop
        icon: ThemeService.isDarkMode ? "dark_mode" : "light_mode"
        title: "夜间模式"
        subtitle: "在暗光环境下保护视力，提升阅读舒适度"
        checked: ThemeService.isDarkMode
        // Flips whatever the switch reports, and stops following the desktop.
        onToggled: ThemeService.toggleTheme()
    }
    SettingsSwitchRow {
        objectName: "followSystemTile"
        width: parent.width
        backdrop: section.backdrop
        // The service's own flag, so the dark-mode switch turns this off at once.
        icon: ThemeService.followSystem ? "brightness_auto" : "brightness_6"
        title: "跟随系统主题"
        subtitle: ThemeService.followSystem ? "应用主题将跟随系统设置自动切换" : "关闭后将使用手动设置的主题"
        checked: ThemeService.followSystem
        onToggled: AppearanceChoices.setFollowSystem(!ThemeService.followSystem)
    }
    ColorSchemeTile {
        width: parent.width
        backdrop: section.backdrop
    }
    BackgroundImageTile {
        width: parent.width
        backdrop: section.backdrop
    }
}
