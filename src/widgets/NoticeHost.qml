import QtQuick
import Queyan.Framework

// Shows what NoticeCenter asks for: one toast at a time at the top of the
// window, in the app bar's band, snack bars at the bottom. A toast that comes
// while one shows takes its place, so a burst of them never piles up over the
// page. It takes no input itself, so the pages stay usable beneath it.
Item {
    id: host

    objectName: "noticeHost"

    Column {
        id: toasts
        objectName: "toastColumn"
        // Over the app bar's card, never lower into the page; below a banner
        // that shows there, which it would cover.
        anchors {
            top: parent.top
            topMargin: NoticeCenter.bannerBottom > 0 ? NoticeCenter.bannerBottom + 8 : 0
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

    property Item shownToast: null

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
            if (host.shownToast && host.shownToast.retell(toast))
                return
            if (host.shownToast)
                host.shownToast.destroy()
            host.shownToast = toastComponent.createObject(toasts, toast)
        }
        function onSnackbarRequested(snackbar) {
            snackbarComponent.createObject(snackbars, snackbar)
        }
    }
}
