import QtQuick
import Queyan.Design

// Stand-in until the shared sentence exercise lands: its inputs, the title.
Item {
    id: root

    // The exercise in its serialised form ("id", "originalSentence", "words", "type", …).
    property var exercise: null
    // onCompleted(result) with {isCorrect, timeSpentSeconds}; onPlayAudio().
    property var onCompleted: null
    property var onPlayAudio: null

    objectName: "sentenceReconstructionWidget"

    Text {
        anchors.centerIn: parent
        text: "句子练习"
        font.pixelSize: Ui.sp(20)
        font.bold: true
        color: AppColor.themeTextColor
    }
}
