import QtQuick
import Queyan.Widgets
import Queyan.Settings

// The greeting switch: its flag is stored and shown, and read again from
// the store after each change (the store tells no one).
SettingsSwitchRow {
    id: tile

    property bool enabledNow: StudySettingsTiles.isGreetingBannerEnabled()

    objectName: "greetingBannerTile"
    title: "显示欢迎提示"
    subtitle: "开启后，进入应用时会弹出又来学俄语了吗\"等问候提示"
    icon: "chat_bubble_outline"
    checked: enabledNow
    onToggled: {
        StudySettingsTiles.setGreetingBannerEnabled(!enabledNow)
        enabledNow = StudySettingsTiles.isGreetingBannerEnabled()
    }
}
