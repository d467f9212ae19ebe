import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Queyan.Framework

// A sheet that rises from the bottom edge over a share of the window height.
// A drag down past a quarter of its height, or a tap outside, closes it.
Popup {
    id: sheet

    property Item content
    property real heightFraction: 0.5
    property bool dismissible: true
    property bool enableDrag: true
    // As tall as the content's implicit height asks, up to heightFraction.
    property bool fitContent: false
    // The content draws the shape and the handle itself.
    property bool ownBackground: false
    // How far the sheet is pushed down from its resting place.
    property real offset: 0
    property color barrierColor: "#8A000000"

    objectName: "bottomSheetFrame"
    modal: true
    dim: true
    focus: true
    padding: 0
    x: 0
    width: parent ? parent.width : 0
    readonly property real maximumHeight: parent ? parent.height * heightFraction : 0
    height: fitContent && content
            ? Math.min(maximumHeight, content.implicitHeight + (ownBackground ? 0 : handle.height + 20))
            : maximumHeight
    y: (parent ? parent.height : 0) - height + offset
    closePolicy: dismissible ? Popup.CloseOnPressOutside : Popup.NoAutoClose

    // The dialogs' veil: the style's own lightens a dark page instead of dimming it.
    Overlay.modal: Rectangle {
        color: sheet.barrierColor
    }

    enter: Transition {
        NumberAnimation { property: "offset"; from: sheet.height; to: 0; duration: 250; easing.type: Easing.OutCubic }
    }
    exit: Transition {
        NumberAnimation { property: "offset"; to: sheet.height; duration: 200; easing.type: Easing.InCubic }
    }

    background: Item {
        visible: !sheet.ownBackground
        Rectangle {
            anchors.fill: parent
            radius: 16
            color: sheet.Material.dialogColor
        }
        // Square lower corners.
        Rectangle {
            anchors { left: parent.left; right: parent.right; bottom: parent.bottom }
            height: 16
            color: sheet.Material.dialogColor
        }
    }

    contentItem: Item {
        Rectangle {
            id: handle
            anchors { top: parent.top; topMargin: 10; horizontalCenter: parent.horizontalCenter }
            width: 36
            height: 4
            radius: 2
            color: "#9E9E9E"
            visible: sheet.enableDrag && !sheet.ownBackground
        }
        Item {
            id: holder
            anchors {
                top: sheet.ownBackground ? parent.top : handle.bottom
                topMargin: sheet.ownBackground ? 0 : 10
                left: parent.left
                right: parent.right
                bottom: parent.bottom
            }
        }
        DragHandler {
            target: null
            enabled: sheet.enableDrag
            xAxis.enabled: false
            onTranslationChanged: sheet.offset = Math.max(0, translation.y)
            onActiveChanged: {
                if (active)
                    return
                if (sheet.offset > sheet.height / 4)
                    sheet.close()
                else
                    sheet.offset = 0
            }
        }
    }

    Component.onCompleted: {
        if (content) {
            content.parent = holder
            content.anchors.fill = holder
        }
        // Without animations (under test) it opens and closes at once.
        if (!Navigator.animated) {
            enter = null
            exit = null
        }
    }
}
