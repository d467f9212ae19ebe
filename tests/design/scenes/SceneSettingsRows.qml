import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Queyan.Design
import Queyan.Widgets
import Queyan.Settings
// The rows of the settings tiles over the app background, and the sheet that asks before the cache is cleared.
Window {
    width: 480; height: 640
    Material.theme: ThemeService.isDarkMode ? Material.Dark : Material.Light
    property bool rootAnalysis: true
    property bool keyboard: false
    AppBackground { id: background; anchors.fill: parent }
    Column {
        x: 20; y: 24
        width: parent.width - 40
        SettingsSwitchRow {
            objectName: "rootRow"
            width: parent.width
            backdrop: background
            icon: "account_tree"
            title: "词根分析显示"
            subtitle: "在词典和形态学面板中显示词根与体的分析"
            checked: rootAnalysis
            onToggled: rootAnalysis = !rootAnalysis
        }
        SettingsSwitchRow {
            width: parent.width
            backdrop: background
            icon: "keyboard"
            title: "键盘输入拼写"
            subtitle: "渐进式学习的拼写阶段用键盘输入代替字母选择"
            checked: keyboard
            onToggled: keyboard = !keyboard
        }
        SettingsCardWidget {
            width: parent.width
            backdrop: background
            tappable: true
            Row {
                spacing: 12
                SettingsIconBox { icon: "cleaning_services" }
                Label { text: "清除应用缓存"; anchors.verticalCenter: parent.verticalCenter; font.pixelSize: 16; font.bold: true }
            }
        }
    }
    ClearCacheSheet {
        objectName: "sheet"
        anchors { left: parent.left; right: parent.right; bottom: parent.bottom }
        height: implicitHeight
    }
}
