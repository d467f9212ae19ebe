pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Queyan.Framework
import Queyan.Platform
import Queyan.Design
import Queyan.Widgets
import Queyan.QuestLearning

// The quest course as a winding path of level nodes, top to bottom. Rows are
// made as they scroll in; each paints its stretch of the path. After a load
// the map glides to the first level not completed.
Page {
    id: page
    objectName: "questMapPage"

    readonly property QuestMapController controller: Registry.find("QuestMapController")
    readonly property questMapLayout layout: QuestLayouts.map(ScreenUtils.isTablet, ScreenUtils.isDesktop,
                                                              page.Window.width, page.Window.height,
                                                              page.width)
    readonly property bool loading: page.controller !== null && page.controller.isLoading

    function openMenu() {
        Navigator.showDialog(Qt.resolvedUrl("QuestMapMenuDialog.qml"), {}, { barrierDismissible: true })
            .then(choice => {
                if (!page.controller)
                    return
                if (choice === "unlock")
                    page.controller.unlockAllLevels()
                else if (choice === "reset")
                    page.askReset()
            })
    }
    function askReset() {
        Navigator.showDialog("qrc:/qt/qml/Queyan/Widgets/ConfirmDialog.qml",
                             { title: "确认重置", content: "确定要重置所有闯关进度吗？此操作不可恢复。",
                               confirmLabel: "确定" },
                             { barrierDismissible: true })
            .then(ok => { if (ok === true && page.controller) page.controller.resetAllProgress() })
    }

    background: AppBackground {
    }

    header: UnifiedAppBar {
        title: "俄语闯关"
        actions: [
            UnifiedAppBarButton {
                objectName: "questMapMore"
                icon: "more_vert"
                tooltip: "更多选项"
                onPressed: page.openMenu()
            }
        ]
    }

    PageLoading {
        objectName: "questMapLoading"
        anchors.fill: parent
        visible: page.loading
        message: "加载中..."
    }

    ListView {
        id: map
        objectName: "questMap"
        anchors.fill: parent
        visible: !page.loading
        clip: true
        focus: true
        // The canvas runs on below the last row, then the view's own padding.
        bottomMargin: page.layout.footerHeight + page.layout.bottomSpace
        model: page.controller ? page.controller.nodes : null
        boundsBehavior: Flickable.StopAtBounds
        // Whole rows, never part of one, go ahead of the view.
        cacheBuffer: page.layout.rowHeight * 2
        Component.onCompleted: if (page.controller) page.controller.attachScrollView(map)
        onCountChanged: if (count > 0 && page.controller) page.controller.notePathLaidOut(page.layout.rowHeight)

        delegate: QuestMapNodeRow {
            layout: page.layout
            x: page.layout.sidePadding
               + Math.max(0, (map.width - 2 * page.layout.sidePadding - page.layout.canvasWidth) / 2)
            onOpened: if (page.controller) page.controller.startLevel(index)
        }

        NumberAnimation {
            id: glide
            target: map
            property: "contentY"
            duration: 500
            easing.type: Easing.InOutQuad
        }

        Connections {
            target: page.controller
            function onScrollRequested(offset) {
                const end = Math.max(0, map.contentHeight + map.bottomMargin - map.height)
                glide.stop()
                glide.to = map.originY + Math.min(offset, end)
                glide.start()
            }
        }

        Keys.forwardTo: [scroller]

        KeyScroller {
            id: scroller
            flickable: map
        }
        // A stop reached by Tab is brought into view; the opening glide to the
        // current level must not carry it out again.
        Connections {
            target: map.Window.window
            function onActiveFocusItemChanged() {
                if (map.Window.activeFocusItem !== map)
                    glide.stop()
            }
        }
    }
}
