import QtQuick
import Queyan.Framework
import Queyan.Widgets
import Queyan.Shell

// The re-engagement notifications' switch; no toast. Absent (no space) when
// the service was not registered as the tile was built.
SettingsSwitchRow {
    id: tile

    readonly property UserRetentionService retention: Registry.find("UserRetentionService")

    objectName: "retentionNotificationTile"
    visible: retention !== null
    title: "流失召回通知"
    subtitle: "长时间未使用时，发送提醒通知召回您继续学习"
    icon: "restart_alt"
    checked: retention !== null && retention.retentionNotificationEnabled
    onToggled: retention.setRetentionNotificationEnabled(!retention.retentionNotificationEnabled)
}
