import QtQuick
import Queyan.Framework
import Queyan.Widgets
import Queyan.Domain.Settings
import Queyan.Settings

// The card tilt switch, stored per user and shown only: a desktop has no
// tilt sensor. Its toast follows the new value.
SettingsSwitchRow {
    id: tile

    property StudySettingsController controller: StudySettings.controller()
    readonly property bool tilting: controller !== null && controller.isCardTiltEnabled

    objectName: "cardTiltTile"
    title: "卡片倾斜效果"
    subtitle: tilting ? "用户信息卡片会跟随手机倾斜角度进行3D旋转" : "关闭后卡片将保持静态，不会跟随倾斜"
    icon: tilting ? "stay_current_portrait" : "smartphone"
    checked: tilting
    onToggled: StudySettingsTiles.toggleCardTilt(controller)
}
