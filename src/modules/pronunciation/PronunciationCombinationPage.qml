import QtQuick
import Queyan.Pronunciation

// The course's "组合表" view alone, as its route shows it.
PronunciationTabPage {
    objectName: "pronunciationCombinationPage"
    title: "组合表"
    PronunciationCombinationView { width: parent.width }
}
