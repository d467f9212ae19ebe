import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Queyan.Framework
import Queyan.Design
import Queyan.Widgets
import Queyan.Walkman

// Where the running queue stands (position / total) and, when a word plays
// more than once, which pass of it this is.
WalkmanPanel {
    id: progress

    property bool large: false
    readonly property WalkmanController controller: Registry.find("WalkmanController")
    readonly property int position: controller ? controller.currentPlayOrderIndex + 1 : 0
    readonly property int total: controller ? controller.currentPlayOrderTotal : 0
    readonly property int repeatCount: controller ? controller.config.repeatCount : 1

    objectName: "walkmanProgress"
    radius: Ui.dp(24)
    implicitHeight: column.implicitHeight + 2 * Ui.dp(20)

    ColumnLayout {
        id: column
        anchors { left: parent.left; right: parent.right; top: parent.top; margins: Ui.dp(20) }
        spacing: Ui.dp(14)

        RowLayout {
            Layout.fillWidth: true
            spacing: Ui.dp(8)
            MaterialIcon { name: "playlist_play"; size: 22; color: DesignTokens.primaryText }
            Text {
                Layout.fillWidth: true
                text: "播放进度"
                textFormat: Text.PlainText
                color: AppColor.themeTextColor
                font.pixelSize: Ui.sp(progress.large ? 17 : 16)
                font.weight: Font.DemiBold
            }
            Rectangle {
                implicitWidth: badge.implicitWidth + Ui.dp(20)
                implicitHeight: badge.implicitHeight + Ui.dp(8)
                radius: height / 2
                color: DesignTokens.withOpacity(DesignTokens.primary, 0.12)
                Text {
                    id: badge
                    objectName: "walkmanProgressBadge"
                    anchors.centerIn: parent
                    text: progress.position + " / " + progress.total
                    textFormat: Text.PlainText
                    color: DesignTokens.primaryText
                    font.pixelSize: Ui.sp(14)
                    font.bold: true
                }
            }
        }

        Rectangle {
            objectName: "walkmanProgressBar"
            readonly property real value: progress.total > 0 ? Math.min(1, progress.position / progress.total) : 0
            Layout.fillWidth: true
            implicitHeight: Ui.dp(progress.large ? 10 : 8)
            radius: height / 2
            color: DesignTokens.withOpacity(DesignTokens.primary, 0.15)
            Rectangle {
                width: parent.width * parent.value
                height: parent.height
                radius: height / 2
                color: DesignTokens.primary
            }
        }

        Rectangle {
            objectName: "walkmanRepeatRow"
            visible: progress.repeatCount > 1
            Layout.fillWidth: true
            implicitHeight: repeatRow.implicitHeight + Ui.dp(20)
            radius: Ui.dp(14)
            color: DesignTokens.withOpacity(DesignTokens.secondary, 0.1)
            RowLayout {
                id: repeatRow
                anchors { left: parent.left; right: parent.right; verticalCenter: parent.verticalCenter; margins: Ui.dp(14) }
                spacing: Ui.dp(8)
                MaterialIcon { name: "repeat"; size: 18; color: DesignTokens.iconOn(DesignTokens.secondary, ThemeService.isDarkMode) }
                Text {
                    Layout.fillWidth: true
                    text: "单词重复"
                    textFormat: Text.PlainText
                    color: AppColor.themeTextColor
                    font.pixelSize: Ui.sp(14)
                }
                Text {
                    objectName: "walkmanRepeatText"
                    text: (progress.controller ? progress.controller.currentRepeat + 1 : 1) + " / " + progress.repeatCount
                    textFormat: Text.PlainText
                    color: DesignTokens.textOn(DesignTokens.secondary, ThemeService.isDarkMode)
                    font.pixelSize: Ui.sp(14)
                    font.bold: true
                }
            }
        }
    }
}
