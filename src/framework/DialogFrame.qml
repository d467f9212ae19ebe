import QtQuick
import QtQuick.Controls
import Queyan.Framework

// A modal dialog around a content item; Navigation opens it and hears when it
// has closed.
Popup {
    id: frame

    property Item content
    property bool dismissible: true
    property color barrierColor: "#8A000000"
    // The content draws the dialog's shape; the style's panel is hidden. A
    // content that always does says so itself (`ownBackground: true` on it).
    property bool ownBackground: false

    objectName: "dialogFrame"
    anchors.centerIn: parent
    modal: true
    dim: true
    focus: true
    padding: 0
    // Esc is the user's back request, which the navigation handles.
    closePolicy: dismissible ? Popup.CloseOnPressOutside : Popup.NoAutoClose
    contentItem: frame.content

    Overlay.modal: Rectangle {
        color: frame.barrierColor
    }

    // Without animations (under test) it opens and closes at once.
    Component.onCompleted: {
        if ((ownBackground || (content && content.ownBackground === true)) && background)
            background.visible = false
        if (!Navigator.animated) {
            enter = null
            exit = null
        }
    }
}
