import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Queyan.Framework
import Queyan.Design
import Queyan.Widgets
import Queyan.TraditionalLearning
import Queyan.Domain.Learning

// The question view of the four-choice page: the slash and report buttons
// and the progress chip above the question card.
ColumnLayout {
    id: view

    required property TraditionalLearningController controller
    readonly property var question: controller.question

    objectName: "questionPage"
    spacing: 0

    LearningAppBar {
        title: "传统学习"
        icon: "school"
        onLeadingPressed: view.controller.backAndSaveRecords()
        actions: [
            Rectangle {
                objectName: "slashButton"
                width: Ui.dp(36)
                height: Ui.dp(36)
                anchors.verticalCenter: parent ? parent.verticalCenter : undefined
                radius: Ui.dp(10)
                color: DesignTokens.withOpacity(DesignTokens.primary, 0.1)
                border.width: 1
                border.color: DesignTokens.withOpacity(DesignTokens.primary, 0.4)
                Text {
                    textFormat: Text.PlainText
                    anchors.centerIn: parent
                    text: "斩"
                    font.pixelSize: Ui.sp(16)
                    font.bold: true
                    color: DesignTokens.primaryText
                }
                HoverHandler { id: slashHover }
                ToolTip.visible: slashHover.hovered
                ToolTip.text: "斩词"
                TapArea { anchors.fill: parent; ringRadius: parent.radius; onTapped: view.controller.slashCurrentWord() }
            },
            Item { width: Ui.dp(8); height: 1 },
            UnifiedAppBarButton {
                objectName: "reportButton"
                icon: "report_problem"
                tooltip: "反馈错误"
                onPressed: view.controller.reportQuestion()
            },
            Item { width: Ui.dp(12); height: 1 },
            LearningChip {
                objectName: "progressChip"
                anchors.verticalCenter: parent ? parent.verticalCenter : undefined
                text: view.controller.progressText
            }
        ]
    }

    TraditionalLearningWidget {
        Layout.fillWidth: true
        Layout.fillHeight: true
        visible: view.question !== null
        prompt: view.question ? view.question.prompt : ""
        word: view.question ? view.question.word : ""
        language: view.question ? view.question.language : "ru"
        options: view.question ? view.question.options : []
        pronunciation: view.question ? view.controller.wordDetails(view.question.word).pronunciation : null
        selectedIndex: view.controller.selectedIndex
        canGoBack: view.controller.canGoBack
        onOptionSelected: index => view.controller.selectAnswer(index)
        onPrevious: view.controller.previousQuestion()
        onPlayAudio: view.controller.playAudio()
        onCheckAnswer: view.controller.checkAnswer()
    }
}
