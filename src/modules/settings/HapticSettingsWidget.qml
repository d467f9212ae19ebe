import QtQuick
import Queyan.Framework
import Queyan.Base
import Queyan.Widgets
import Queyan.Domain.Settings
import Queyan.Settings

// Haptic feedback's switch, and the card tilt's under it. Any change flips
// the flag, whatever the switch reports; no toast.
Column {
    id: tile

    property StudySettingsController controller: StudySettings.controller()
    property Item backdrop
    readonly property HapticFeedbackService haptics: Registry.find("HapticFeedbackService")

    objectName: "hapticTile"

    SettingsSwitchRow {
        objectName: "hapticSwitchTile"
        width: parent.width
        backdrop: tile.backdrop
        title: "震动反馈"
        subtitle: "在操作时提供触觉反馈（部分手机无法生效）"
        icon: "vibration"
        checked: tile.haptics !== null && tile.haptics.isHapticEnabled
        onToggled: if (tile.haptics) tile.haptics.toggleHaptic()
    }
    CardTiltSettingsWidget {
        width: parent.width
        backdrop: tile.backdrop
        controller: tile.controller
    }
}
