import QtQuick
import QtQuick.Controls
import Queyan.Design
import Queyan.Vocabulary
import Queyan.Domain.Learning
import Queyan.TraditionalLearning

// The sentence exercise: a reconstruction placed in bank order and checked
// (narrow) and a fill-in-blank with one blank filled (wide). The banks are shuffled
// anew on every run.
Window {
    id: window
    width: 1280; height: 820
    color: ThemeService.isDarkMode ? "#16161E" : "#F3F1FA"

    function words(sentence, blanks) {
        return sentence.split(" ").map((text, i) => ({ text: text, originalIndex: i, isBlank: blanks.indexOf(i) >= 0 }))
    }

    Row {
        anchors.fill: parent
        SentenceReconstructionWidget {
            id: rebuild
            width: 480; height: parent.height
            sentenceData: ({ id: "reconstruction_1", originalSentence: "Я читаю интересную книгу каждый вечер.",
                             translation: "我每天晚上读一本有趣的书。", type: "reconstruction", blankIndices: [],
                             words: window.words("Я читаю интересную книгу каждый вечер.", []) })
            Component.onCompleted: {
                while (model.bankWords.length > 0)
                    model.placeFromBank(0)
                model.check()
            }
        }
        Rectangle { width: 1; height: parent.height; color: "#888888" }
        SentenceReconstructionWidget {
            id: fill
            width: 799; height: parent.height
            sentenceData: ({ id: "fill_blank_1", originalSentence: "Мы идём в парк и играем в футбол.",
                             translation: "我们去公园踢足球。", type: "fillInBlank", blankIndices: [1, 5],
                             words: window.words("Мы идём в парк и играем в футбол.", [1, 5]) })
            Component.onCompleted: model.placeFromBank(0)
        }
    }
}
