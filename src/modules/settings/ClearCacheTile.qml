import QtQuick
import Queyan.Widgets
import Queyan.Settings

// Opens the sheet that asks before the app cache is cleared, from its
// button or from anywhere on the card; the tile itself clears nothing.
SettingsCardWidget {
    id: tile

    objectName: "clearCacheTile"
    tappable: true
    onTapped: StudySettingsPageUtils.showClearCacheSheet()

    SettingsRowHeader {
        width: parent.width
        icon: "cleaning_services"
        title: "清除应用缓存"
        subtitle: "清理语音缓存、预加载队列、学习计划与统计缓存等"

        SettingsTextButton {
            objectName: "clearCacheButton"
            text: "清除"
            iconName: "clean_hands"
            onClicked: tile.tapped()
        }
    }
}
