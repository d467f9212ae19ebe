import QtQuick
import QtQuick.Controls
import Queyan.Framework
import Queyan.Design
import Queyan.Widgets

// The frame of every course page: the standard app bar over the content,
// at most 900 wide and centred, which scrolls as a whole.
Page {
    id: page

    property list<Item> actions
    default property alias inner: holder.data

    background: AppBackground {}
    header: UnifiedAppBar {
        title: page.title
        actions: page.actions
    }

    Keys.forwardTo: [scroller]

    KeyScroller {
        id: scroller
        flickable: flick
    }

    Flickable {
        id: flick
        anchors.fill: parent
        contentWidth: width
        contentHeight: holder.height + Ui.dp(32)
        boundsBehavior: Flickable.StopAtBounds
        ScrollBar.vertical: ScrollBar {}

        Item {
            id: holder
            objectName: "pronunciationContent"
            x: Math.max(Ui.dp(16), (flick.width - width) / 2)
            y: Ui.dp(16)
            width: Math.min(flick.width - Ui.dp(32), Ui.dp(900))
            height: childrenRect.height
        }
    }
}
