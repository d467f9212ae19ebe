import QtQuick
import QtQuick.Controls
import Queyan.Design
import Queyan.Widgets
import Queyan.Vocabulary

// The first-use guide on its second step: the window around the first mode tab.
Window {
    width: 480; height: 820
    color: ThemeService.isDarkMode ? "#16161E" : "#F3F1FA"

    Row {
        id: bar
        x: 16; y: 16
        width: parent.width - 32
        height: 56
        layoutDirection: Qt.RightToLeft
        spacing: 4
        UnifiedAppBarButton { id: settings; icon: "settings" }
        UnifiedAppBarButton { id: add; icon: "add" }
    }
    LearningModeTabs {
        id: tabs
        x: 16; y: 80
        width: parent.width - 32
    }
    VocabularyBookCard {
        id: card
        x: 16; y: tabs.y + tabs.height + 14
        width: parent.width - 32
        title: "基础俄语入门"
        category: "基础俄语"
        wordCount: 300
        reviewed: true
        hasProgress: true
        progress: { "learnedWords": 12, "totalWords": 300, "progressPercentage": 0.04, "wordReviewCount": 3 }
    }
    VocabularyGuideOverlay {
        anchors.fill: parent
        currentStep: 1
        modeTabsTarget: tabs
        modeTabTargets: tabs.tabItems
        bookCardTarget: card
        addBookTarget: add
        settingsTarget: settings
    }
}
