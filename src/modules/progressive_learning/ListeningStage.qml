import QtQuick
import QtQuick.Layouts
import Queyan.Design
import Queyan.Widgets
import Queyan.ProgressiveLearning

// The listening stage: the word is heard, never shown, and picked among
// look-alike spellings. A pick marks the answer; the play button still
// replays it; the controller moves on by itself.
ProgressiveOptionStage {
    id: stage

    required property ProgressiveLearningController controller

    readonly property bool dark: ThemeService.isDarkMode

    objectName: "listeningStage"
    // A progressiveOptionQuestionView, or null.
    question: controller.listeningQuestion
    selected: controller.answers.selectedListeningIndex
    optionTextWeight: Font.DemiBold
    filledRightMark: true
    card: questionCard
    hint: hintLine
    onChosen: index => controller.answers.handleListeningAnswer(index)

    Component {
        id: questionCard
        Rectangle {
            implicitHeight: cardColumn.implicitHeight + Ui.dp(48)
            radius: Ui.dp(24)
            color: AppColor.themeCardColor
            border.width: 1
            border.color: AppColor.themeBorderColor
            ColumnLayout {
                id: cardColumn
                anchors { left: parent.left; right: parent.right; top: parent.top; margins: Ui.dp(24) }
                spacing: 0
                Text {
                    Layout.fillWidth: true
                    horizontalAlignment: Text.AlignHCenter
                    text: "听音选词"
                    textFormat: Text.PlainText
                    color: AppColor.themeTextColor
                    font.pixelSize: Ui.sp(16)
                    font.weight: Font.DemiBold
                }
                Text {
                    Layout.fillWidth: true
                    Layout.topMargin: Ui.dp(8)
                    horizontalAlignment: Text.AlignHCenter
                    text: "请仔细听发音，选择正确的单词"
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    color: AppColor.themeSecondaryTextColor
                    font.pixelSize: Ui.sp(14)
                }
                Rectangle {
                    Layout.alignment: Qt.AlignHCenter
                    Layout.topMargin: Ui.dp(24)
                    implicitWidth: Ui.dp(120)
                    implicitHeight: Ui.dp(120)
                    radius: width / 2
                    color: DesignTokens.withOpacity(DesignTokens.primary, stage.dark ? 0.2 : 0.1)
                    MaterialIcon {
                        anchors.centerIn: parent
                        name: "headphones"
                        size: 60
                        color: DesignTokens.iconOn(DesignTokens.primary, stage.dark)
                    }
                }
                AudioPlayButton {
                    objectName: "listeningPlayButton"
                    Layout.alignment: Qt.AlignHCenter
                    Layout.topMargin: Ui.dp(24)
                    size: Ui.dp(56)
                    icon: "volume_up"
                    speakText: stage.question ? stage.question.word : ""
                    speakLanguage: "ru"
                }
                Text {
                    Layout.fillWidth: true
                    Layout.topMargin: Ui.dp(12)
                    horizontalAlignment: Text.AlignHCenter
                    text: "点击播放发音"
                    textFormat: Text.PlainText
                    color: AppColor.themeSecondaryTextColor
                    font.pixelSize: Ui.sp(14)
                }
            }
        }
    }

    Component {
        id: hintLine
        Text {
            objectName: "listeningHint"
            // Gone once answered.
            visible: stage.selected === -1
            horizontalAlignment: Text.AlignHCenter
            text: "🎧 先播放发音，再选择对应的单词"
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            color: AppColor.themeSecondaryTextColor
            font.pixelSize: Ui.sp(14)
        }
    }
}
