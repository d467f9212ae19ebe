import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Queyan.Design
import Queyan.Widgets
import Queyan.ListeningTraining

// The typed answer: the field writes the controller's `currentAnswer` and
// takes the focus when the controller asks; Enter submits only what may be
// submitted, and after an answer goes on. Locked after a right answer,
// which the green banner confirms.
Rectangle {
    id: card

    required property ListeningTrainingController controller
    property bool dark: ThemeService.isDarkMode

    readonly property bool answeredRight: controller.isAnswered && !controller.view.canRetry
    readonly property color okColor: DesignTokens.readable(Material.color(Material.Green), DesignTokens.tones.successFill, 4.5)

    objectName: "answerInputCard"
    implicitHeight: column.implicitHeight + Ui.dp(32)
    radius: Ui.dp(16)
    color: AppColor.themeCardColor
    border.width: 1
    border.color: DesignTokens.getThemeBorderColor(card.dark)

    Connections {
        target: card.controller
        function onAnswerFocusRequested() { field.forceActiveFocus() }
    }
    // The first question asked for the focus before this view was made.
    Component.onCompleted: if (field.enabled) field.forceActiveFocus()

    ColumnLayout {
        id: column
        anchors { left: parent.left; right: parent.right; top: parent.top; margins: Ui.dp(16) }
        spacing: Ui.dp(12)

        RowLayout {
            spacing: Ui.dp(8)
            MaterialIcon { name: "edit"; size: 20; color: DesignTokens.iconOn(DesignTokens.primary, card.dark) }
            Text {
                text: "输入答案"
                textFormat: Text.PlainText
                color: AppColor.themeTextColor
                font.pixelSize: Ui.sp(15)
                font.bold: true
            }
        }

        TextField {
            id: field
            objectName: "listeningAnswerField"
            Layout.fillWidth: true
            enabled: !card.controller.isAnswered || card.controller.view.canRetry
            text: card.controller.currentAnswer
            placeholderText: "请输入您听到的内容..."
            horizontalAlignment: TextInput.AlignHCenter
            font.pixelSize: Ui.sp(18)
            leftPadding: Ui.dp(40)
            rightPadding: Ui.dp(40)
            inputMethodHints: Qt.ImhNoPredictiveText
            onTextEdited: card.controller.currentAnswer = text
            // Answered (wrong, so the field is still open): on to the next question.
            onAccepted: {
                if (card.controller.view.canSubmitAnswer)
                    card.controller.submitAnswer()
                else if (card.controller.isAnswered)
                    card.controller.nextQuestion()
            }

            MaterialIcon {
                anchors { left: parent.left; leftMargin: Ui.dp(10); verticalCenter: parent.verticalCenter }
                name: "keyboard"
                size: 20
                color: AppColor.themeSecondaryTextColor
            }
            TapArea {
                objectName: "listeningAnswerClear"
                anchors { right: parent.right; rightMargin: Ui.dp(6); verticalCenter: parent.verticalCenter }
                width: Ui.dp(32)
                height: Ui.dp(32)
                ringRadius: width / 2
                visible: card.controller.currentAnswer !== "" && field.enabled
                onTapped: card.controller.clearAnswer()
                MaterialIcon { anchors.centerIn: parent; name: "close"; size: 18; color: AppColor.themeSecondaryTextColor }
            }
        }

        Rectangle {
            objectName: "listeningCorrectBanner"
            Layout.fillWidth: true
            visible: card.answeredRight
            implicitHeight: banner.implicitHeight + Ui.dp(16)
            radius: Ui.dp(10)
            color: DesignTokens.tones.successFill
            border.width: 1
            border.color: DesignTokens.tones.successBorder
            RowLayout {
                id: banner
                anchors.centerIn: parent
                spacing: Ui.dp(6)
                MaterialIcon { name: "check_circle"; size: 18; color: card.okColor }
                Text {
                    text: "回答正确！"
                    textFormat: Text.PlainText
                    color: card.okColor
                    font.pixelSize: Ui.sp(14)
                    font.bold: true
                }
            }
        }
    }
}
