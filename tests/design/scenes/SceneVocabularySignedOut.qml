import QtQuick
import QtQuick.Controls
import Queyan.Design
import Queyan.Vocabulary

// The word-book tab while nobody is signed in.
Window {
    width: 480; height: 820
    color: ThemeService.isDarkMode ? "#16161E" : "#F3F1FA"
    VocabularyUnloginView { anchors.fill: parent }
}
