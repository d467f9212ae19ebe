import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Queyan.Design
import Queyan.Widgets
import Queyan.Settings
// The notification tiles (each only while its service is registered) and the two switches kept in the store.
Window {
    width: 560; height: 760
    Material.theme: ThemeService.isDarkMode ? Material.Dark : Material.Light
    AppBackground { id: background; anchors.fill: parent }
    Column {
        objectName: "notificationColumn"
        x: 20; y: 24
        width: parent.width - 40
        BadgeNotificationTile { width: parent.width; backdrop: background }
        StudyReminderTile { width: parent.width; backdrop: background }
        RetentionNotificationTile { width: parent.width; backdrop: background }
        GreetingBannerTile { width: parent.width; backdrop: background }
        MarketingPosterTile { width: parent.width; backdrop: background }
    }
    NoticeHost { anchors.fill: parent }
}
