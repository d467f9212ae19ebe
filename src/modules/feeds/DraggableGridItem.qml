import QtQuick
import Queyan.Design
import Queyan.Widgets
import Queyan.Feeds

// One cell of the feature grid: a tap runs the card, a long press of 500 ms
// picks it up. While carried, the cell shows the card at half opacity; a
// cell under the carried card shows a blue border.
Item {
    id: cell

    property var card
    property bool lifted: false
    property bool dropTarget: false
    property bool desktop: false
    property bool tablet: false
    readonly property bool dragging: area.dragging

    signal tapped()
    signal dragStarted()
    signal dragMoved(point point)
    signal dragFinished(bool dropped)

    LearningCard {
        anchors.fill: parent
        card: cell.card
        desktop: cell.desktop
        tablet: cell.tablet
        opacity: area.dragging ? 0.5 : 1
        scale: area.pressed && !area.dragging ? 0.95 : cell.lifted && !area.dragging ? 1.05 : 1
        Behavior on scale { NumberAnimation { duration: cell.lifted ? 200 : 100 } }
    }

    Rectangle {
        objectName: "learningGridDropBorder"
        anchors.fill: parent
        visible: cell.dropTarget
        color: "transparent"
        border.color: "#2196F3"
        border.width: 3
        radius: Ui.dp(16)
    }

    MouseArea {
        id: area
        property bool dragging: false

        anchors.fill: parent
        pressAndHoldInterval: 500
        cursorShape: Qt.PointingHandCursor
        onPressAndHold: mouse => {
            dragging = true
            preventStealing = true
            cell.dragStarted()
            cell.dragMoved(Qt.point(mouse.x, mouse.y))
        }
        onPositionChanged: mouse => {
            if (dragging)
                cell.dragMoved(Qt.point(mouse.x, mouse.y))
        }
        onReleased: finish(true)
        onCanceled: finish(false)
        onClicked: cell.tapped()

        function finish(dropped) {
            if (!dragging)
                return
            dragging = false
            preventStealing = false
            cell.dragFinished(dropped)
        }
    }
}
