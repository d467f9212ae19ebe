import QtQuick

// A tap target that the keyboard reaches too: Tab gives it focus and shows
// the focus ring, Enter and Space activate it. It takes the presses on its
// area, so what lies beneath does not react as well.
MouseArea {
    id: area

    property real ringRadius: 0

    signal tapped()

    // Disabled while it has the focus (a step's button on the next step), it
    // keeps the focus until Tab moves on; Qt refuses to drop it sooner.
    activeFocusOnTab: enabled || activeFocus
    hoverEnabled: true
    cursorShape: Qt.PointingHandCursor
    onClicked: area.tapped()

    Keys.onPressed: event => {
        if (event.key === Qt.Key_Return || event.key === Qt.Key_Enter || event.key === Qt.Key_Space) {
            event.accepted = true
            if (!event.isAutoRepeat && area.enabled)
                area.tapped()
        }
    }

    FocusRing {
        cornerRadius: area.ringRadius
    }
}
