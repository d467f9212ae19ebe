import QtQuick
import QtQuick.Controls
import Queyan.Design
import Queyan.Vocabulary
import Queyan.Domain.Learning
import Queyan.TraditionalLearning

// The answer result view of a wrong answer to a Ruzezon word, with its favourite button.
Window {
    width: 1280; height: 900
    color: ThemeService.isDarkMode ? "#16161E" : "#F3F1FA"
    LearningResultWidget {
        anchors.fill: parent
        word: "книга"
        language: "ru"
        translation: "书"
        pronunciation: "ˈknʲiɡə"
        partOfSpeech: "名词"
        explanation: "книга：书，书籍"
        exampleSentence: "Это интересная книга."
        exampleTranslation: "这是一本有趣的书。"
        isCorrect: false
        wordId: "w-2"
        favoriteButton: Component { FavoriteWordButton { wordId: "w-2"; word: "书"; source: "传统学习"; size: 36 } }
    }
}
