import QtQuick
import QtQuick.Controls

// What a keyboard user must reach, what the check leaves out, and three
// faults: a button that refuses the focus, a pointer-only tap target, and a
// button below the fold of a view that does not follow the focus (the view
// beside it does).
Item {
    width: 400
    height: 300

    Column {
        width: 200

        Button { objectName: "reached"; text: "a" }
        Button { objectName: "refusesFocus"; text: "b"; focusPolicy: Qt.NoFocus }
        Button { objectName: "hidden"; visible: false }
        Button { objectName: "disabled"; enabled: false }
        Button { objectName: "noSize"; width: 0; height: 0; focusPolicy: Qt.NoFocus }
        Button { objectName: "transparent"; opacity: 0; focusPolicy: Qt.NoFocus }
        TextField { objectName: "field" }
        TextEdit { objectName: "readOnlyText"; readOnly: true; text: "c" }
        // Tappable to the pointer, and so a fault: no key reaches it.
        MouseArea { objectName: "pointerOnly"; width: 20; height: 20; cursorShape: Qt.PointingHandCursor }
        MouseArea { objectName: "tapsOff"; width: 20; height: 20; cursorShape: Qt.PointingHandCursor; enabled: false }
    }

    Flickable {
        objectName: "staysPut"
        x: 200
        width: 100
        height: 100
        contentHeight: 600
        clip: true

        Column {
            Button { objectName: "aboveFold" }
            Item { width: 1; height: 400 }
            Button { objectName: "belowFold" }
        }
    }

    Flickable {
        id: follows
        objectName: "follows"
        x: 300
        width: 100
        height: 100
        contentHeight: 600
        clip: true

        Column {
            Item { width: 1; height: 400 }
            Button {
                objectName: "followed"
                onActiveFocusChanged: if (activeFocus) follows.contentY = y
            }
        }
    }

    Popup {
        Button { objectName: "inClosedPopup" }
    }
}
