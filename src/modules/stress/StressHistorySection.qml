import QtQuick
import QtQuick.Controls
import Queyan.Design
import Queyan.Widgets
import Queyan.Stress

// Earlier queries, newest first, as chips that query their whole entry again.
CardFrame {
    id: section

    property StressController controller
    property bool large: false
    readonly property var chips: controller ? controller.historyChips : []

    objectName: "stressHistorySection"
    visible: !!controller && controller.queryHistory.length > 0

    Item {
        width: parent.width
        height: Math.max(heading.implicitHeight, clearHistory.implicitHeight)
        Text {
            id: heading
            anchors.verticalCenter: parent.verticalCenter
            text: "查询历史"
            textFormat: Text.PlainText
            color: AppColor.themeTextColor
            font.pixelSize: Ui.sp(section.large ? 18 : 16)
            font.weight: Font.DemiBold
        }
        Text {
            id: clearHistory
            objectName: "stressClearHistory"
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            padding: Ui.dp(6)
            text: "清空历史"
            textFormat: Text.PlainText
            color: DesignTokens.tones.errorText
            font.pixelSize: Ui.sp(section.large ? 15 : 14)
            TapArea {
                anchors.fill: parent
                ringRadius: Ui.dp(6)
                onTapped: section.controller.clearHistory()
            }
        }
    }
    Flow {
        width: parent.width
        spacing: Ui.dp(8)
        Repeater {
            model: section.chips
            Rectangle {
                id: chip
                required property string modelData
                required property int index
                objectName: "stressHistoryChip_" + index
                width: chipText.implicitWidth + Ui.dp(24)
                height: chipText.implicitHeight + Ui.dp(12)
                radius: height / 2
                color: DesignTokens.withOpacity(DesignTokens.primary, ThemeService.isDarkMode ? 0.25 : 0.1)
                Text {
                    id: chipText
                    objectName: "stressHistoryChipText"
                    anchors.centerIn: parent
                    text: section.controller.chipText(chip.modelData)
                    textFormat: Text.PlainText
                    color: AppColor.themeTextColor
                    font.pixelSize: Ui.sp(section.large ? 15 : 13)
                }
                TapArea {
                    anchors.fill: parent
                    ringRadius: chip.radius
                    onTapped: section.controller.selectFromHistory(chip.modelData)
                }
            }
        }
    }
}
