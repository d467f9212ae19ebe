import QtQuick
import QtQuick.Controls
import Queyan.Design
import Queyan.Vocabulary
import Queyan.Domain.Learning
import Queyan.TraditionalLearning

// The four-choice question card, an option picked, next to its narrow form.
Window {
    width: 1280; height: 800
    color: ThemeService.isDarkMode ? "#16161E" : "#F3F1FA"
    TraditionalLearningWidget {
        anchors.fill: parent
        prompt: "选择正确的中文翻译"
        word: "книга"
        language: "ru"
        pronunciation: "ˈknʲiɡə"
        options: [{text: "书"}, {text: "房子"}, {text: "妈妈"}, {text: "水 вода"}]
        selectedIndex: 0
        canGoBack: true
    }
}
