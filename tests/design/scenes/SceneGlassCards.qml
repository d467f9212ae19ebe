import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Queyan.Design
import Queyan.Widgets
// Settings cards, a frosted-glass panel and the wide button over the app background.
Window {
    width: 460; height: 620
    Material.theme: ThemeService.isDarkMode ? Material.Dark : Material.Light
    AppBackground { id: background; anchors.fill: parent }
    Column {
        x: 20; y: 24
        width: parent.width - 40
        SettingsCardWidget {
            objectName: "tappableCard"
            width: parent.width
            backdrop: background
            tappable: true
            Row {
                spacing: 12
                MaterialIcon { name: "dark_mode"; anchors.verticalCenter: parent.verticalCenter }
                Label { text: "深色模式"; anchors.verticalCenter: parent.verticalCenter; font.pixelSize: 16 }
            }
        }
        SettingsCardWidget {
            width: parent.width
            backdrop: background
            padding: 40
            Label { width: parent.width; text: "暂无查询记录"; horizontalAlignment: Text.AlignHCenter }
        }
        OptimizedFrostedGlass {
            width: parent.width
            backdrop: background
            borderRadius: 16
            padding: 16
            margin: 8
            Column {
                width: parent.width
                spacing: 8
                Label { text: "收藏分类"; font.bold: true; font.pixelSize: 16 }
                Label { text: "默认分类 · 12 个单词" }
            }
        }
        Item { width: 1; height: 24 }
        CustomBtnWidget { width: parent.width; text: "清除缓存" }
    }
}
