import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Queyan.Design
import Queyan.Widgets
import Queyan.ProgressiveLearning

// The four-choice stage: the word and four lettered meanings. A pick marks
// the answer; the controller moves on by itself.
ProgressiveOptionStage {
    id: stage

    required property ProgressiveLearningController controller

    readonly property bool answered: selected !== -1
    readonly property bool dark: ThemeService.isDarkMode

    objectName: "multipleChoiceStage"
    // A progressiveOptionQuestionView, or null.
    question: controller.multipleChoiceQuestion
    selected: controller.answers.selectedMultipleChoiceIndex
    card: questionCard
    hint: hintBox
    onChosen: index => controller.answers.handleMultipleChoiceAnswer(index)

    Component {
        id: questionCard
        Rectangle {
            implicitWidth: Ui.dp(500)
            implicitHeight: cardColumn.implicitHeight + Ui.dp(48)
            radius: Ui.dp(24)
            color: AppColor.themeCardColor
            border.width: 1
            border.color: AppColor.themeBorderColor
            ColumnLayout {
                id: cardColumn
                anchors { left: parent.left; right: parent.right; top: parent.top; margins: Ui.dp(24) }
                spacing: Ui.dp(12)
                Text {
                    Layout.fillWidth: true
                    horizontalAlignment: Text.AlignHCenter
                    text: "请选择正确的中文翻译"
                    textFormat: Text.PlainText
                    color: AppColor.themeSecondaryTextColor
                    font.pixelSize: Ui.sp(14)
                }
                ProgressiveWordHeading {
                    Layout.fillWidth: true
                    word: stage.question ? stage.question.word : ""
                    language: "ru"
                    wordSize: 28
                    wordWeight: Font.Bold
                    scriptSize: 22
                    playSize: 48
                }
            }
        }
    }

    Component {
        id: hintBox
        Rectangle {
            objectName: "questionHint"
            implicitHeight: hintRow.implicitHeight + Ui.dp(24)
            radius: Ui.dp(14)
            color: DesignTokens.withOpacity(DesignTokens.primary, stage.dark ? 0.14 : 0.07)
            RowLayout {
                id: hintRow
                anchors.centerIn: parent
                width: parent.width - Ui.dp(32)
                spacing: Ui.dp(8)
                MaterialIcon {
                    name: stage.answered ? "info" : "touch_app"
                    size: 18
                    color: DesignTokens.iconOn(DesignTokens.primary, stage.dark)
                }
                Text {
                    objectName: "questionHintText"
                    Layout.fillWidth: true
                    // The card asks already; the hint says how to answer.
                    text: stage.answered ? "正在自动进入下一题..." : "点击选项或按 A–D、1–4 键作答"
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    color: DesignTokens.primaryText
                    font.pixelSize: Ui.sp(14)
                }
            }
        }
    }
}
