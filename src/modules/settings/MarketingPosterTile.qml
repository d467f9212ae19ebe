import QtQuick
import Queyan.Widgets
import Queyan.Settings

// The marketing poster's switch. It reads the store once, as it is made, and
// then shows its own choice at once, before the store write and the toast; a
// change made on the settings page shows when this tile is made again.
SettingsSwitchRow {
    id: tile

    property bool enabledNow: StudySettingsTiles.isMarketingPosterEnabled()

    objectName: "marketingPosterTile"
    title: "显示营销海报"
    subtitle: "关闭后首页将不再弹出营销海报"
    icon: "campaign"
    checked: enabledNow
    onToggled: {
        enabledNow = !enabledNow
        StudySettingsTiles.setMarketingPosterEnabled(enabledNow)
    }
}
