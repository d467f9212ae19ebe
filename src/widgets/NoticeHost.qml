import QtQuick
import Queyan.Framework

// Shows what NoticeCenter asks for: toasts floating under the app bar, snack bars at
// the bottom. It takes no input itself, so the pages stay usable beneath it.
Item {
    id: host

    objectName: "noticeHost"

    Column {
        id: toasts
        objectName: "toastColumn"
        // Below the tallest app bar (80): its title and chips stay readable;
        // below a banner that shows there, which they would cover.
        anchors {
            top: parent.top
            topMargin: Math.max(80, NoticeCenter.bannerBottom > 0 ? NoticeCenter.bannerBottom + 8 : 0)
            horizontalCenter: parent.horizontalCenter
        }
        width: Math.min(host.width, 632)
    }

    Column {
        id: snackbars
        objectName: "snackbarColumn"
        anchors { bottom: parent.bottom; horizontalCenter: parent.horizontalCenter }
        bottomPadding: 16
        spacing: 8
        width: Math.min(host.width, 632)
    }

    Component {
        id: toastComponent
        ToastBar {}
    }

    Component {
        id: snackbarComponent
        SnackBar {}
    }

    Connections {
        target: NoticeCenter
        function onToastRequested(toast) {
            toastComponent.createObject(toasts, toast)
        }
        function onSnackbarRequested(snackbar) {
            snackbarComponent.createObject(snackbars, snackbar)
        }
    }
}
