import QtQuick

// The keys that turn a sideways pager's pages: ← and PgUp go back, → and
// PgDn on (without modifiers). A page hands it the keys its controls left
// (Keys.forwardTo: [pagerKeys]) and carries the move out itself.
Item {
    id: keys

    signal previous()
    signal next()

    Keys.onPressed: event => {
        if (event.modifiers & (Qt.ControlModifier | Qt.AltModifier | Qt.ShiftModifier))
            return
        if (event.key === Qt.Key_Left || event.key === Qt.Key_PageUp)
            keys.previous()
        else if (event.key === Qt.Key_Right || event.key === Qt.Key_PageDown)
            keys.next()
        else
            return
        event.accepted = true
    }
}
