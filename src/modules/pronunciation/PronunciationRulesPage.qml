import QtQuick
import Queyan.Pronunciation

// The course's "发音规则" view alone, as its route shows it.
PronunciationTabPage {
    objectName: "pronunciationRulesPage"
    title: "发音规则"
    PronunciationRulesView { width: parent.width }
}
