import QtQuick
import Queyan.Pronunciation

// The course's "拼读练习" view alone, as its route shows it.
PronunciationTabPage {
    objectName: "pronunciationPracticePage"
    title: "拼读练习"
    PronunciationPracticeView { width: parent.width }
}
