import QtQuick
import QtQuick.Controls
import Queyan.Framework
import Queyan.Design
import Queyan.Widgets

// A full-screen black page of pictures, one per horizontal page, each
// zoomable and pannable. `items` are PhotoItems: {url, text, flag}; only the
// address (relative ones are completed) is read.
//   Navigator.push(Qt.resolvedUrl("PhotoBrowser.qml"), {items: [{url: a}], initialIndex: 0}, PageTransition.None)
Page {
    id: browser

    property var items: []
    property int initialIndex: 0
    readonly property alias currentIndex: pager.currentIndex

    objectName: "photoBrowser"
    focus: true
    background: Rectangle { color: "black" }

    Keys.onLeftPressed: pager.decrementCurrentIndex()
    Keys.onRightPressed: pager.incrementCurrentIndex()

    ListView {
        id: pager
        objectName: "photoPager"
        anchors.fill: parent
        orientation: ListView.Horizontal
        snapMode: ListView.SnapOneItem
        highlightRangeMode: ListView.StrictlyEnforceRange
        highlightMoveDuration: Navigator.animated ? 250 : 0
        boundsBehavior: Flickable.StopAtBounds
        clip: true
        model: browser.items
        currentIndex: Math.max(0, Math.min(browser.initialIndex, count - 1))
        interactive: !currentItem || currentItem.zoom <= 1

        delegate: Item {
            id: page

            required property var modelData
            required property int index
            readonly property string address: modelData && modelData.url ? String(modelData.url) : ""
            readonly property real zoom: zoomable.zoom

            objectName: "photoPage"
            width: pager.width
            height: pager.height

            NetworkImage {
                id: network
                source: page.address
            }
            ZoomableImage {
                id: zoomable
                anchors.fill: parent
                visible: network.status === NetworkImage.Ready && status !== Image.Error
                source: network.localUrl
                onDraggedPastEdge: overshoot => overshoot > 0 ? pager.incrementCurrentIndex()
                                                              : pager.decrementCurrentIndex()
            }
            ProgressRing {
                objectName: "photoLoading"
                anchors.centerIn: parent
                visible: network.status === NetworkImage.Loading
                         || (network.status === NetworkImage.Ready && zoomable.status === Image.Loading)
                strokeWidth: Ui.dp(2)
                color: ThemeService.primaryColor
            }
            MaterialIcon {
                objectName: "photoBroken"
                anchors.centerIn: parent
                visible: page.address === "" || network.status === NetworkImage.Failed
                         || (network.status === NetworkImage.Ready && zoomable.status === Image.Error)
                name: "broken_image"
                size: 60
                color: "white"
            }
        }
    }

    Text {
        objectName: "photoCounter"
        anchors { horizontalCenter: parent.horizontalCenter; bottom: parent.bottom; bottomMargin: Ui.dp(20) }
        visible: pager.count > 1
        text: (pager.currentIndex + 1) + " / " + pager.count
        textFormat: Text.PlainText
        color: "white"
        font.pixelSize: Ui.sp(17)
    }

    ToolButton {
        objectName: "photoBack"
        x: Ui.dp(16)
        y: Ui.dp(40)
        onClicked: Navigator.back()
        contentItem: MaterialIcon { name: "arrow_back"; color: "white" }
        background: Item {}
    }
}
