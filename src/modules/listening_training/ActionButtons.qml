import QtQuick
import QtQuick.Controls.Material
import QtQuick.Layouts
import Queyan.Design
import Queyan.Widgets
import Queyan.ListeningTraining

// "重播" and "跳过" while the question is open, over "提交答案", which
// becomes "下一题" once the question is answered; Enter is the one shown.
ColumnLayout {
    id: buttons

    required property ListeningTrainingController controller
    property bool dark: ThemeService.isDarkMode

    readonly property color green: DesignTokens.readable(Material.color(Material.Green), "white", 4.5)

    objectName: "listeningActionButtons"
    spacing: Ui.dp(12)

    ConfirmKey {
        enabled: buttons.visible && (buttons.controller.isAnswered || buttons.controller.view.canSubmitAnswer)
        onConfirmed: buttons.controller.isAnswered ? buttons.controller.nextQuestion() : buttons.controller.submitAnswer()
    }

    component ActionButton: TapArea {
        id: button
        property string label
        property string icon
        property bool filled: false
        property color tone: DesignTokens.primary
        readonly property color ink: !enabled ? AppColor.themeSecondaryTextColor
                                              : filled ? "white" : DesignTokens.textOn(tone, buttons.dark)
        implicitHeight: Ui.dp(44)
        ringRadius: Ui.dp(12)
        Rectangle {
            anchors.fill: parent
            radius: Ui.dp(12)
            color: !button.enabled ? (button.filled ? DesignTokens.getThemeBorderColor(buttons.dark) : "transparent")
                                   : button.filled ? button.tone : "transparent"
            border.width: button.filled ? 0 : Ui.dp(1.5)
            border.color: button.enabled ? button.tone : DesignTokens.getThemeBorderColor(buttons.dark)
        }
        Row {
            anchors.centerIn: parent
            spacing: Ui.dp(6)
            MaterialIcon { anchors.verticalCenter: parent.verticalCenter; name: button.icon; size: 20; color: button.ink }
            Text {
                anchors.verticalCenter: parent.verticalCenter
                text: button.label
                textFormat: Text.PlainText
                color: button.ink
                font.pixelSize: Ui.sp(15)
                font.bold: button.filled
            }
        }
    }

    RowLayout {
        Layout.fillWidth: true
        spacing: Ui.dp(12)
        ActionButton {
            objectName: "listeningReplay"
            Layout.fillWidth: true
            Layout.preferredWidth: 1
            label: "重播"
            icon: "replay"
            enabled: !buttons.controller.isAnswered
            onTapped: buttons.controller.replayAudio()
        }
        ActionButton {
            objectName: "listeningSkip"
            Layout.fillWidth: true
            Layout.preferredWidth: 1
            label: "跳过"
            icon: "skip_next"
            enabled: !buttons.controller.isAnswered
            onTapped: buttons.controller.skipCurrentQuestion()
        }
    }
    ActionButton {
        objectName: "listeningSubmit"
        Layout.fillWidth: true
        implicitHeight: Ui.dp(52)
        visible: !buttons.controller.isAnswered
        label: "提交答案"
        icon: "check"
        filled: true
        enabled: buttons.controller.view.canSubmitAnswer
        onTapped: buttons.controller.submitAnswer()
    }
    ActionButton {
        objectName: "listeningNext"
        Layout.fillWidth: true
        implicitHeight: Ui.dp(52)
        visible: buttons.controller.isAnswered
        label: "下一题"
        icon: "arrow_forward"
        filled: true
        tone: buttons.green
        onTapped: buttons.controller.nextQuestion()
    }
}
