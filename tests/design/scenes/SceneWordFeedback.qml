import QtQuick
import QtQuick.Controls
import Queyan.Design
import Queyan.Widgets
// The word feedback sheet as it rises over a page.
Window {
    width: 480; height: 820
    color: "#8A000000"
    WordFeedbackSheetContent {
        objectName: "sheet"
        anchors { left: parent.left; right: parent.right; bottom: parent.bottom }
        height: Math.min(implicitHeight, parent.height * 0.85)
        word: "кни́га"
        translation: "书；书籍"
        wordId: "1024"
        pronunciation: "[ˈknʲiɡə]"
        additionalInfo: WordFeedbackBottomSheet.infoFrom({"词书": "基础俄语"})
    }
}
