import QtQuick
import QtQuick.Controls
import Queyan.Design
import Queyan.Widgets
import Queyan.Vocabulary

// The word-book tab's books in one mode: the mode tabs, three cards (under
// way, finished with words due, no progress yet) and the add-more card.
Window {
    id: window
    width: 480; height: 1100
    color: ThemeService.isDarkMode ? "#16161E" : "#F3F1FA"

    readonly property var books: [
        { id: "b1", title: "基础俄语入门词汇（上册）", category: "基础俄语", wordCount: 300, author: "雀言坊",
          reviewed: true, progress: { learnedWords: 12, totalWords: 300, progressPercentage: 0.04, wordReviewCount: 3 } },
        { id: "b2", title: "商务俄语", category: "Business", wordCount: 120, author: "",
          reviewed: false, progress: { learnedWords: 120, totalWords: 120, progressPercentage: 1, wordReviewCount: 0 } },
        { id: "b3", title: "影视俄语", category: "影视", wordCount: 80, author: "小雀",
          reviewed: true, progress: { learnedWords: 0, totalWords: 80, progressPercentage: 0, wordReviewCount: 0 } }
    ]

    Column {
        x: 16; y: 16
        width: parent.width - 32
        spacing: 14

        LearningModeTabs { width: parent.width; currentMode: 1 }

        Repeater {
            model: window.books
            delegate: VocabularyBookCard {
                required property var modelData
                width: parent.width
                wordbookId: modelData.id
                title: modelData.title
                category: modelData.category
                wordCount: modelData.wordCount
                authorName: modelData.author
                reviewed: modelData.reviewed
                hasProgress: true
                progress: modelData.progress
            }
        }
        AddMoreBooksCard { width: parent.width }
    }
}
