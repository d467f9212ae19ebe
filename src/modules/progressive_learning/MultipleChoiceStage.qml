import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Queyan.Design
import Queyan.Widgets
import Queyan.ProgressiveLearning

// The four-choice stage: the word and four lettered meanings. A pick marks
// the answer; the controller moves on by itself.
Item {
    id: stage

    required property ProgressiveLearningController controller

    // A progressiveOptionQuestionView, or null.
    readonly property var question: controller.multipleChoiceQuestion
    readonly property int selected: controller.selectedMultipleChoiceIndex
    readonly property bool answered: selected !== -1
    readonly property bool twoPanes: ProgressivePage.twoPanes(width, Window.width, Window.height)
    readonly property bool dark: ThemeService.isDarkMode

    objectName: "multipleChoiceStage"

    Text {
        objectName: "preparingQuestionText"
        anchors.centerIn: parent
        visible: stage.question === null
        text: "正在准备题目..."
        textFormat: Text.PlainText
        color: AppColor.themeSecondaryTextColor
        font.pixelSize: Ui.sp(16)
    }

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
        id: hint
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
                    text: stage.answered ? "正在自动进入下一题..." : "请选择正确的中文翻译"
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    color: DesignTokens.primaryText
                    font.pixelSize: Ui.sp(14)
                }
            }
        }
    }

    Component {
        id: options
        ColumnLayout {
            spacing: Ui.dp(16)
            Repeater {
                model: stage.question ? stage.question.options : []
                delegate: LetteredOption {
                    required property string modelData
                    required property int index
                    position: index
                    text: modelData
                    look: ProgressivePage.optionLook(index, stage.selected, stage.question ? stage.question.correctIndex : -1)
                    onChosen: stage.controller.handleMultipleChoiceAnswer(index)
                }
            }
        }
    }

    // Wide: the card and hint on the left, the options in a right pane.
    RowLayout {
        objectName: "multipleChoiceTwoPanes"
        anchors.fill: parent
        visible: stage.question !== null && stage.twoPanes
        spacing: 0
        Flickable {
            id: leftScroll
            Layout.fillWidth: true
            Layout.fillHeight: true
            contentHeight: Math.max(height, leftColumn.implicitHeight + Ui.dp(48))
            boundsBehavior: Flickable.StopAtBounds
            clip: true
            ColumnLayout {
                id: leftColumn
                width: Math.min(leftScroll.width - Ui.dp(48), Ui.dp(500))
                x: (leftScroll.width - width) / 2
                y: Math.max(Ui.dp(24), (leftScroll.height - implicitHeight) / 2)
                spacing: Ui.dp(16)
                Loader { Layout.fillWidth: true; active: stage.twoPanes && stage.question !== null; sourceComponent: questionCard }
                Loader { Layout.fillWidth: true; active: stage.twoPanes && stage.question !== null; sourceComponent: hint }
            }
        }
        Rectangle { Layout.fillHeight: true; Layout.preferredWidth: 1; color: AppColor.themeBorderColor }
        Flickable {
            id: rightScroll
            objectName: "optionsPane"
            Layout.preferredWidth: Ui.dp(stage.width > 1200 ? 360 : 320)
            Layout.fillHeight: true
            contentHeight: Math.max(height, rightOptions.implicitHeight + Ui.dp(52))
            boundsBehavior: Flickable.StopAtBounds
            clip: true
            Loader {
                id: rightOptions
                x: Ui.dp(16)
                y: Math.max(Ui.dp(36), (rightScroll.height - implicitHeight) / 2)
                width: rightScroll.width - Ui.dp(32)
                active: stage.twoPanes && stage.question !== null
                sourceComponent: options
            }
        }
    }

    // Narrow: one column.
    Flickable {
        id: column
        objectName: "multipleChoiceColumn"
        anchors.fill: parent
        visible: stage.question !== null && !stage.twoPanes
        contentHeight: narrow.implicitHeight + Ui.dp(32)
        boundsBehavior: Flickable.StopAtBounds
        clip: true
        ScrollBar.vertical: ScrollBar {}
        ColumnLayout {
            id: narrow
            x: Ui.dp(16)
            y: Ui.dp(16)
            width: column.width - Ui.dp(32)
            spacing: 0
            Loader {
                Layout.fillWidth: true
                Layout.maximumWidth: Ui.dp(500)
                Layout.alignment: Qt.AlignHCenter
                active: !stage.twoPanes && stage.question !== null
                sourceComponent: questionCard
            }
            Loader {
                Layout.fillWidth: true
                Layout.topMargin: Ui.dp(24)
                active: !stage.twoPanes && stage.question !== null
                sourceComponent: options
            }
            Loader {
                Layout.fillWidth: true
                Layout.topMargin: Ui.dp(20)
                active: !stage.twoPanes && stage.question !== null
                sourceComponent: hint
            }
        }
    }
}
