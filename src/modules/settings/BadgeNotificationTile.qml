import QtQuick
import Queyan.Framework
import Queyan.Widgets
import Queyan.Domain.Settings
import Queyan.Shell

// The icon badge's switch. The service is looked up as the tile is built: a
// tile built before start-up registered it takes no space until the page
// builds it again.
SettingsSwitchRow {
    id: tile

    readonly property AppBadgeService badge: Registry.find("AppBadgeService")

    objectName: "badgeNotificationTile"
    visible: badge !== null
    title: "角标通知"
    subtitle: "关闭后，应用图标上将不再显示待复习单词数量的角标"
    icon: "notifications_active"
    checked: badge !== null && badge.badgeEnabled
    onToggled: StudySettings.controller().toggleBadgeNotification()
}
