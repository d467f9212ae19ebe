import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Queyan.Framework
import Queyan.Design
import Queyan.Widgets
import Queyan.LearningRecord

// The filter dialog: each option applies at once and the dialog stays open.
// The options and buttons are Tab stops.
Rectangle {
    id: dialog

    property LearningRecordController controller: Registry.find("LearningRecordController")

    readonly property var sections: [
        { heading: "学习模式", icon: "school", options: [
            { label: "全部", kind: "mode", value: null },
            { label: "传统模式", kind: "mode", value: "traditional" },
            { label: "卡片模式", kind: "mode", value: "flashcard" }] },
        { heading: "掌握状态", icon: "verified", options: [
            { label: "全部", kind: "mastered", value: false },
            { label: "已掌握", kind: "mastered", value: true }] },
        { heading: "复习状态", icon: "replay", options: [
            { label: "全部", kind: "review", value: false },
            { label: "需要复习", kind: "review", value: true }] }
    ]

    function selected(option) {
        if (!controller)
            return false
        if (option.kind === "mode")
            // No mode reaches QML as undefined, not null.
            return option.value === null ? controller.selectedLearningMode == null
                                         : controller.selectedLearningMode === option.value
        return (option.kind === "mastered" ? controller.masteredOnly : controller.reviewOnly) === option.value
    }
    function choose(option) {
        if (!controller)
            return
        if (option.kind === "mode")
            controller.setLearningMode(option.value)
        else if (option.kind === "mastered")
            controller.setMasteredOnly(option.value)
        else
            controller.setReviewOnly(option.value)
    }

    objectName: "learningRecordFilterDialog"
    implicitWidth: Math.min(Window.width > 0 ? Window.width * 0.9 : Ui.dp(360), Ui.dp(520))
    implicitHeight: Math.min(column.implicitHeight + Ui.dp(40), Window.height > 0 ? Window.height * 0.85 : Ui.dp(600))
    radius: Ui.dp(16)
    color: AppColor.themeCardColor

    Flickable {
        anchors.fill: parent
        anchors.margins: Ui.dp(20)
        contentHeight: column.implicitHeight
        clip: true

        ColumnLayout {
            id: column
            width: parent.width
            spacing: Ui.dp(14)

            Label { textFormat: Text.PlainText; text: "筛选条件"; font.pixelSize: Ui.sp(18); font.bold: true; color: AppColor.themeTextColor }

            Repeater {
                model: dialog.sections
                delegate: ColumnLayout {
                    id: section
                    required property var modelData
                    Layout.fillWidth: true
                    spacing: Ui.dp(8)
                    RowLayout {
                        spacing: Ui.dp(6)
                        MaterialIcon { name: section.modelData.icon; size: 18; color: DesignTokens.primaryText }
                        Label { textFormat: Text.PlainText; text: section.modelData.heading; font.bold: true; font.pixelSize: Ui.sp(15); color: AppColor.themeTextColor }
                    }
                    Flow {
                        Layout.fillWidth: true
                        spacing: Ui.dp(8)
                        Repeater {
                            model: section.modelData.options
                            delegate: Rectangle {
                                id: option
                                required property var modelData
                                readonly property bool chosen: dialog.controller ? dialog.selected(modelData) : false
                                objectName: "filterOption-" + section.modelData.heading + "-" + modelData.label
                                width: optionLabel.implicitWidth + Ui.dp(24); height: Ui.dp(32)
                                radius: height / 2
                                color: chosen ? DesignTokens.primary : DesignTokens.withOpacity(DesignTokens.primary, 0.1)
                                Label {
                                    textFormat: Text.PlainText
                                    id: optionLabel
                                    anchors.centerIn: parent
                                    text: option.modelData.label
                                    font.pixelSize: Ui.sp(14)
                                    font.bold: option.chosen
                                    color: option.chosen ? "white" : AppColor.themeTextColor
                                }
                                TapArea { anchors.fill: parent; ringRadius: option.radius; onTapped: dialog.choose(option.modelData) }
                            }
                        }
                    }
                }
            }

            RowLayout {
                Layout.fillWidth: true
                Layout.topMargin: Ui.dp(6)
                spacing: Ui.dp(8)
                DialogButton {
                    objectName: "filterClearAll"
                    text: "清除全部"
                    onTapped: {
                        if (dialog.controller)
                            dialog.controller.clearFilters()
                        Navigator.back()
                    }
                }
                Item { Layout.fillWidth: true }
                DialogButton { objectName: "filterCancel"; text: "取消"; onTapped: Navigator.back() }
                DialogButton {
                    objectName: "filterApply"
                    text: "应用筛选"
                    filled: true
                    onTapped: {
                        const controller = dialog.controller
                        Navigator.back()
                        if (controller)
                            controller.refresh()
                    }
                }
            }
        }
    }
}
