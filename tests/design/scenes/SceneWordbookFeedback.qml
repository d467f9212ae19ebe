import QtQuick
import QtQuick.Controls
import Queyan.Design
import Queyan.Widgets
// The word-book wish sheet as it rises over a page.
Window {
    width: 480; height: 900
    color: "#8A000000"
    WordbookFeedbackSheetContent {
        anchors { left: parent.left; right: parent.right; bottom: parent.bottom }
        height: Math.min(implicitHeight, parent.height * 0.85)
    }
}
