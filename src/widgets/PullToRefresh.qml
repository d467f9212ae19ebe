import QtQuick
import Queyan.Design
import Queyan.Widgets

// Pull-to-refresh for a Flickable: letting go of its content pulled down
// past the top by `distance`, or F5 while it shows, runs `action` once; the
// indicator stays while `busy` (the refreshed data's loading flag) holds
// after that, and a pull or F5 meanwhile does nothing. Put it beside the
// flickable, in the same parent: it stands over the flickable's top. The
// flickable should let its content be dragged past its ends
// (Flickable.DragOverBounds) and, to pull a short page, flick vertically.
//   PullToRefresh { flickable: list; busy: controller.isLoading; action: () => controller.refresh() }
Item {
    id: pull

    required property Flickable flickable
    property var action: null
    property bool busy: false
    property real distance: Ui.dp(72)

    // How far the content is pulled past its top now.
    readonly property real pulledBy: flickable
                                     ? Math.max(0, -(flickable.contentY - flickable.originY + flickable.topMargin)) : 0
    readonly property bool refreshing: run.active

    // Runs the action unless one is running; true when it ran.
    function trigger() {
        if (!enabled || run.active || typeof action !== "function")
            return false
        run.active = true
        action()
        if (!busy)
            run.active = false
        return true
    }

    objectName: "pullToRefresh"
    x: flickable ? flickable.x + (flickable.width - width) / 2 : 0
    y: flickable ? flickable.y + Ui.dp(8) : 0
    z: 1
    width: Ui.dp(40)
    height: width
    visible: flickable !== null && flickable.visible
    onBusyChanged: if (!busy) run.active = false

    QtObject {
        id: run
        property bool active: false
    }

    Connections {
        target: pull.flickable
        function onDragEnded() {
            if (pull.pulledBy >= pull.distance)
                pull.trigger()
        }
        // A page that shows a loading view meanwhile hides the flickable in
        // the middle of its way back: it would come back still pulled down.
        function onVisibleChanged() {
            if (pull.flickable.visible)
                pull.flickable.returnToBounds()
        }
    }

    Shortcut {
        sequence: "F5"
        enabled: pull.enabled && pull.visible
        onActivated: pull.trigger()
    }

    Rectangle {
        id: indicator
        objectName: "pullToRefreshIndicator"
        anchors.fill: parent
        radius: width / 2
        visible: pull.refreshing || pull.pulledBy > 0
        opacity: pull.refreshing ? 1 : Math.min(1, pull.pulledBy / pull.distance)
        color: AppColor.themeCardColor
        border.width: 1
        border.color: AppColor.themeBorderColor

        // Made when it shows: a page mostly stands unpulled.
        Loader {
            anchors.centerIn: parent
            active: indicator.visible
            sourceComponent: ProgressRing {
                width: Ui.dp(24)
                height: width
                strokeWidth: Ui.dp(3)
            }
        }
    }
}
