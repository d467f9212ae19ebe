pragma ComponentBehavior: Bound
import QtQuick
import Queyan.Framework
import Queyan.Platform
import Queyan.Design
import Queyan.Widgets
import Queyan.Feeds

// The home feature grid: one card per feature; a long press picks a card up
// and a drop on another card moves it there, as Ctrl with an arrow key does
// for the focused card (the focus goes with it). It takes the height its rows
// need and does not scroll by itself.
Item {
    id: root
    objectName: "learningGrid"

    readonly property LearningGridController controller: Registry.find("LearningGridController")
    readonly property bool desktop: ScreenUtils.isDesktop
    readonly property bool tablet: ScreenUtils.isTablet && !desktop
    readonly property int columns: desktop || tablet ? 4 : 2
    readonly property real gap: Ui.dp(desktop ? 20 : tablet ? 14 : 16)
    readonly property real ratio: desktop ? 1.1 : tablet ? 0.95 : 1.2
    readonly property real cellWidth: Math.max(0, (width - (columns - 1) * gap) / columns)
    readonly property real cellHeight: cellWidth / ratio
    // The card under a dragged one, -1 for none.
    property int dropIndex: -1

    implicitHeight: grid.height

    function cellAt(point) {
        const cell = grid.childAt(point.x, point.y)
        return cell && cell.cardIndex !== undefined ? cell.cardIndex : -1
    }
    // Moves card `from` one place (dx, in reading order) or one row (dy) on.
    function moveByKey(from, dx, dy) {
        const to = from + dx + dy * columns
        if (to < 0 || to >= cells.count)
            return
        controller.reorderCards(from, to)
        // The cells are made anew for the new order; the focus follows the card.
        Qt.callLater(() => {
            const moved = cells ? cells.itemAt(to) : null
            if (moved)
                moved.keyTarget.forceActiveFocus(Qt.TabFocusReason)
        })
    }

    Grid {
        id: grid
        objectName: "learningGridCells"
        width: parent.width
        columns: root.columns
        spacing: root.gap

        Repeater {
            id: cells
            model: root.controller ? root.controller.cards : null

            DraggableGridItem {
                id: cell
                required property int index
                required property var modelData
                readonly property int cardIndex: index

                objectName: "learningGridCard_" + modelData.title + "_" + index
                width: root.cellWidth
                height: root.cellHeight
                card: modelData
                lifted: root.controller !== null && root.controller.draggedIndex === index
                dropTarget: root.dropIndex === index
                desktop: root.desktop
                tablet: root.tablet
                cellIndex: index

                onTapped: root.controller.activate(cell.index)
                onMoveRequested: (dx, dy) => root.moveByKey(cell.index, dx, dy)
                onDragStarted: {
                    root.controller.onDragStart(cell.index)
                    ghost.card = cell.modelData
                    ghost.width = cell.width
                    ghost.height = cell.height
                }
                onDragMoved: point => {
                    const inGrid = cell.mapToItem(grid, point.x, point.y)
                    ghost.x = inGrid.x - ghost.width / 2
                    ghost.y = inGrid.y - ghost.height / 2
                    const over = root.cellAt(inGrid)
                    root.dropIndex = over === cell.index ? -1 : over
                }
                onDragFinished: dropped => {
                    if (dropped && root.dropIndex >= 0)
                        root.controller.reorderCards(cell.index, root.dropIndex)
                    root.dropIndex = -1
                    root.controller.onDragEnd()
                }
            }
        }
    }

    // The copy that follows the pointer while a card is dragged.
    LearningCard {
        id: ghost
        objectName: "learningGridGhost"
        visible: root.controller !== null && root.controller.draggedIndex >= 0
        scale: 1.1
        z: 10
        desktop: root.desktop
        tablet: root.tablet
    }
}
