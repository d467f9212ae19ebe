import QtQuick

// Scrolls `flickable` by the keys a desktop user scrolls with: the arrows,
// PgUp/PgDn, Home and End (the wheel comes with the Flickable). A page hands
// it the keys no control took (Keys.forwardTo: [scroller]). A control inside
// the flickable that gets the keyboard focus is scrolled into view.
Item {
    id: root

    property Flickable flickable
    property real step: 48

    readonly property real firstY: flickable ? flickable.originY - flickable.topMargin : 0
    readonly property real lastY: flickable ? Math.max(firstY, flickable.originY + flickable.contentHeight
                                                             + flickable.bottomMargin - flickable.height) : 0

    function scrollTo(y) {
        if (flickable)
            flickable.contentY = Math.max(firstY, Math.min(lastY, y))
    }

    // Moves the view just enough to show `item`, one of the flickable's contents.
    function reveal(item) {
        if (!flickable || !item || !flickable.contentItem)
            return
        let inside = false
        for (let p = item.parent; p; p = p.parent) {
            if (p === flickable.contentItem) {
                inside = true
                break
            }
        }
        if (!inside)
            return
        const box = item.mapToItem(flickable.contentItem, 0, 0, item.width, item.height)
        const margin = 16
        if (box.y - margin < flickable.contentY)
            scrollTo(box.y - margin)
        else if (box.y + box.height + margin > flickable.contentY + flickable.height)
            scrollTo(box.y + box.height + margin - flickable.height)
    }

    Keys.onPressed: event => {
        if (!flickable || !flickable.visible || event.modifiers & (Qt.ControlModifier | Qt.AltModifier))
            return
        const page = Math.max(step, flickable.height - step)
        switch (event.key) {
        case Qt.Key_Down: scrollTo(flickable.contentY + step); break
        case Qt.Key_Up: scrollTo(flickable.contentY - step); break
        case Qt.Key_PageDown: scrollTo(flickable.contentY + page); break
        case Qt.Key_PageUp: scrollTo(flickable.contentY - page); break
        case Qt.Key_Home: scrollTo(firstY); break
        case Qt.Key_End: scrollTo(lastY); break
        default: return
        }
        event.accepted = true
    }

    Connections {
        target: root.Window.window
        function onActiveFocusItemChanged() {
            root.reveal(root.Window.activeFocusItem)
        }
    }
}
