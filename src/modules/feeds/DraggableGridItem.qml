import QtQuick
import Queyan.Design
import Queyan.Widgets
import Queyan.Feeds

// One cell of the feature grid: a tap runs the card, a long press of 500 ms
// picks it up. While carried, the cell shows the card at half opacity; a
// cell under the carried card shows a blue border. From the keyboard the
// cell is a Tab stop ("learningGridCardTap_<index>"): Enter or Space runs it,
// Ctrl with an arrow asks to move it (`moveRequested`).
Item {
    id: cell

    property var card
    property bool lifted: false
    property bool dropTarget: false
    property bool desktop: false
    property bool tablet: false
    property int cellIndex: -1
    readonly property bool dragging: area.dragging
    readonly property alias keyTarget: area

    signal tapped()
    signal dragStarted()
    signal dragMoved(point point)
    signal dragFinished(bool dropped)
    // Ctrl+arrow: one column (dx) or one row (dy) further.
    signal moveRequested(int dx, int dy)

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
        border.color: FixedColors.blue60
        border.width: 3
        radius: Ui.dp(16)
    }

    TapArea {
        id: area
        property bool dragging: false

        objectName: "learningGridCardTap_" + cell.cellIndex
        anchors.fill: parent
        ringRadius: Ui.dp(16)
        pressAndHoldInterval: 500
        Keys.onPressed: event => {
            if (!(event.modifiers & Qt.ControlModifier))
                return
            const steps = {[Qt.Key_Left]: [-1, 0], [Qt.Key_Right]: [1, 0], [Qt.Key_Up]: [0, -1], [Qt.Key_Down]: [0, 1]}
            const step = steps[event.key]
            if (step === undefined)
                return
            event.accepted = true
            cell.moveRequested(step[0], step[1])
        }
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
        onTapped: cell.tapped()

        function finish(dropped) {
            if (!dragging)
                return
            dragging = false
            preventStealing = false
            cell.dragFinished(dropped)
        }
    }
}
