import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Queyan.Design
import Queyan.Widgets
import Queyan.LearningRecord

// The learning record of one word as label and value rows. The detail page
// marks mastery with a tick and leaves out the next review.
CardFrame {
    id: card

    property var word
    property LearningRecordController controller
    property bool detailed: false

    readonly property var rows: {
        if (!word || !controller)
            return []
        const state = { label: "掌握状态", value: word.isMastered ? (detailed ? "已掌握 ✓" : "已掌握") : "学习中",
                        tint: word.isMastered ? FixedColors.green64 : FixedColors.orange72 }
        const stage = { label: "记忆阶段", value: "第 " + word.memoryStage + " 阶段" }
        const list = [{ label: "词书", value: word.wordbookTitle },
                      { label: "学习模式", value: controller.modeText(word.learningMode) }]
        if (detailed)
            list.push(state, stage)
        else
            list.push(stage, state)
        if (!isNaN(word.firstLearnedAt))
            list.push({ label: "首次学习", value: controller.pageDateText(word.firstLearnedAt) })
        if (!isNaN(word.lastLearnedAt))
            list.push({ label: "最后学习", value: controller.pageDateText(word.lastLearnedAt) })
        if (!detailed && !isNaN(word.nextReviewDate))
            list.push({ label: "下次复习", value: controller.reviewDateText(word.nextReviewDate), tint: DesignTokens.primary })
        return list
    }

    RowLayout {
        spacing: Ui.dp(6)
        MaterialIcon { name: "school"; size: 20; color: DesignTokens.primaryText }
        Label { textFormat: Text.PlainText; text: "学习信息"; font.bold: true; font.pixelSize: Ui.sp(16); color: AppColor.themeTextColor }
    }
    Repeater {
        model: card.rows
        delegate: RowLayout {
            required property var modelData
            width: parent ? parent.width : 0
            Label { textFormat: Text.PlainText; text: modelData.label; font.pixelSize: Ui.sp(14); color: AppColor.themeSecondaryTextColor }
            Item { Layout.fillWidth: true }
            Label {
                textFormat: Text.PlainText
                objectName: "learningInfo-" + modelData.label
                text: modelData.value
                font.pixelSize: Ui.sp(14)
                font.bold: modelData.tint !== undefined
                color: modelData.tint !== undefined ? DesignTokens.textOn(modelData.tint, ThemeService.isDarkMode) : AppColor.themeTextColor
            }
        }
    }
}
