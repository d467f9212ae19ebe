import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Queyan.Framework
import Queyan.Design
import Queyan.Widgets
import Queyan.Settings

// The general settings page: profile, language, the theme switch, the
// poster switch and About, then the version and the sign-in button at the
// bottom. Only a route name from outside (a poster's link) leads here.
Page {
    id: page

    readonly property bool dark: ThemeService.isDarkMode
    readonly property var auth: Registry.find("AuthService")
    readonly property bool signedIn: auth ? auth.isLoggedIn : false
    readonly property color accent: FixedColors.violet43

    objectName: "settingsPage"
    background: null
    header: UnifiedAppBar { title: SettingsPageTexts.title() }

    AppBackground {
        anchors.fill: parent
    }

    ColumnLayout {
        anchors { fill: parent; margins: Ui.dp(16) }
        width: Math.min(parent.width - Ui.dp(32), Ui.dp(720))
        spacing: Ui.dp(12)

        SettingsPageRow {
            objectName: "settingsProfileRow"
            Layout.fillWidth: true
            Layout.maximumWidth: Ui.dp(720)
            Layout.alignment: Qt.AlignHCenter
            icon: "account_circle"
            label: SettingsPageTexts.editProfile()
            onTapped: Navigator.toNamed("/completeInfo")
        }
        SettingsPageRow {
            objectName: "settingsLanguageRow"
            Layout.fillWidth: true
            Layout.maximumWidth: Ui.dp(720)
            Layout.alignment: Qt.AlignHCenter
            icon: "language"
            label: SettingsPageTexts.switchLanguage()
            onTapped: Navigator.toNamed("/switchLanguage")
        }
        SettingsPageRow {
            objectName: "settingsThemeRow"
            Layout.fillWidth: true
            Layout.maximumWidth: Ui.dp(720)
            Layout.alignment: Qt.AlignHCenter
            icon: page.dark ? "light_mode" : "dark_mode"
            iconColor: page.dark ? FixedColors.amber82 : DesignTokens.iconOn(page.accent, false)
            label: page.dark ? "浅色模式" : "深色模式"
            chevron: false
            onTapped: ThemeService.toggleTheme()

            Switch {
                objectName: "settingsThemeSwitch"
                anchors.verticalCenter: parent.verticalCenter
                checked: page.dark
                Material.accent: page.accent
                Accessible.name: page.dark ? "浅色模式" : "深色模式"
                onToggled: {
                    checked = Qt.binding(() => page.dark)
                    ThemeService.toggleTheme()
                }
            }
        }
        MarketingPosterToggleWidget {
            Layout.fillWidth: true
            Layout.maximumWidth: Ui.dp(720)
            Layout.alignment: Qt.AlignHCenter
        }
        SettingsPageRow {
            objectName: "settingsAboutRow"
            Layout.fillWidth: true
            Layout.maximumWidth: Ui.dp(720)
            Layout.alignment: Qt.AlignHCenter
            icon: "info"
            label: "关于我们"
            onTapped: Navigator.toNamed("/about")
        }

        Item { Layout.fillHeight: true }

        Text {
            objectName: "settingsVersion"
            Layout.alignment: Qt.AlignHCenter
            text: SettingsPageTexts.versionLine()
            textFormat: Text.PlainText
            color: AppColor.themeSecondaryTextColor
            font.pixelSize: Ui.sp(12)
            font.bold: true
        }
        Rectangle {
            Layout.fillWidth: true
            Layout.maximumWidth: Ui.dp(720)
            Layout.alignment: Qt.AlignHCenter
            implicitHeight: Ui.dp(50)
            radius: height / 2
            color: "white"
            border.width: page.dark ? 0 : 1
            border.color: AppColor.themeBorderColor
            Text {
                objectName: "settingsSignInLabel"
                anchors.centerIn: parent
                text: SettingsPageTexts.signInButton(page.signedIn)
                textFormat: Text.PlainText
                color: DesignTokens.textOn(page.accent, false)
                font.pixelSize: Ui.sp(16)
                font.bold: true
            }
            TapArea {
                objectName: "settingsSignInButton"
                anchors.fill: parent
                ringRadius: parent.radius
                Accessible.name: SettingsPageTexts.signInButton(page.signedIn)
                onTapped: {
                    if (page.auth)
                        page.auth.signOutToLogin()
                    else
                        Navigator.offAllNamed("/login")
                }
            }
        }
    }
}
