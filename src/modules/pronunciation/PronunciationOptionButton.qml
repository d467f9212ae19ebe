import QtQuick
import QtQuick.Layouts
import Queyan.Design
import Queyan.Widgets
import Queyan.Pronunciation

// One option of the quiz's question: plain, selected, or, once judged, the
// right one green and a wrong choice red. A tap answers with it; once the
// answer shows, taps do nothing.
Rectangle {
    id: option

    required property var modelData
    property PronunciationController controller

    readonly property bool judged: controller !== null && controller.showResult
    readonly property bool chosen: controller !== null && controller.selectedAnswer === modelData.id
    // "plain", "selected", "correct" or "wrong"
    readonly property string look: judged ? (modelData.isCorrect ? "correct" : chosen ? "wrong" : "plain")
                                          : chosen ? "selected" : "plain"
    readonly property color accent: look === "correct" ? FixedColors.green46
                                    : look === "wrong" ? FixedColors.red47
                                    : look === "selected" ? DesignTokens.readable(FixedColors.indigo56, DesignTokens.tones.card, 4.5)
                                    : DesignTokens.withOpacity(FixedColors.grey49, 0.3)

    objectName: "pronunciationOption-" + modelData.id
    implicitHeight: Math.max(Ui.dp(56), optionRow.implicitHeight + Ui.dp(24))
    radius: Ui.dp(12)
    border.width: 2
    border.color: accent
    color: look === "plain" ? "transparent" : DesignTokens.withOpacity(accent, 0.1)
    Behavior on color { ColorAnimation { duration: 200 } }
    Behavior on border.color { ColorAnimation { duration: 200 } }

    RowLayout {
        id: optionRow
        anchors.fill: parent
        anchors.leftMargin: Ui.dp(12)
        anchors.rightMargin: Ui.dp(12)
        spacing: Ui.dp(12)
        Rectangle {
            implicitWidth: Ui.dp(32)
            implicitHeight: Ui.dp(32)
            radius: width / 2
            color: option.look === "plain" ? "transparent" : option.accent
            border.width: 2
            border.color: option.accent
            Text {
                anchors.centerIn: parent
                visible: option.look === "plain" || option.look === "selected"
                text: option.modelData.id
                textFormat: Text.PlainText
                font.pixelSize: Ui.sp(14)
                font.bold: true
                color: option.look === "selected" ? FixedColors.white : DesignTokens.tones.textMuted
            }
            MaterialIcon {
                anchors.centerIn: parent
                visible: option.look === "correct" || option.look === "wrong"
                name: option.look === "correct" ? "check" : "close"
                size: 18
                color: FixedColors.white
            }
        }
        Text {
            objectName: "pronunciationOptionText"
            Layout.fillWidth: true
            text: option.modelData.text
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font.pixelSize: Ui.sp(15)
            color: DesignTokens.tones.text
        }
    }

    TapArea {
        anchors.fill: parent
        enabled: !option.judged
        ringRadius: option.radius
        Accessible.name: option.modelData.id + " " + option.modelData.text
        onTapped: if (option.controller) option.controller.answerQuestion(option.modelData.id)
    }
}
