import QtQuick

// A picture shown whole and centred that zooms (pinch, Ctrl + wheel, double
// tap) between `minimumScale` and `maximumScale`, may overshoot to the
// elastic limits while the gesture lasts and springs back after it, and pans
// while zoomed in.
Flickable {
    id: view

    property alias source: picture.source
    property alias status: picture.status
    property real minimumScale: 1
    property real maximumScale: 10
    property real elasticMinimum: 0.8
    property real elasticMaximum: 12
    property real zoom: 1
    // How far a drag went past the left (< 0) or right (> 0) edge when it ended.
    signal draggedPastEdge(real overshoot)

    function zoomTo(value, centre) {
        const z = Math.max(elasticMinimum, Math.min(elasticMaximum, value))
        resizeContent(width * z, height * z, centre)
        zoom = z
    }
    function springBack() {
        const z = Math.max(minimumScale, Math.min(maximumScale, zoom))
        if (z !== zoom)
            zoomTo(z, Qt.point(width / 2, height / 2))
        returnToBounds()
    }

    objectName: "zoomableImage"
    clip: true
    contentWidth: width * zoom
    contentHeight: height * zoom
    interactive: zoom > 1
    boundsBehavior: Flickable.DragOverBounds
    onWidthChanged: resizeContent(width * zoom, height * zoom, Qt.point(0, 0))
    onHeightChanged: resizeContent(width * zoom, height * zoom, Qt.point(0, 0))
    onDraggingChanged: if (!dragging && horizontalOvershoot !== 0) draggedPastEdge(horizontalOvershoot)

    PinchArea {
        width: Math.max(view.contentWidth, view.width)
        height: Math.max(view.contentHeight, view.height)
        property real startZoom: 1
        onPinchStarted: startZoom = view.zoom
        onPinchUpdated: pinch => view.zoomTo(startZoom * pinch.scale, pinch.center)
        onPinchFinished: view.springBack()

        Image {
            id: picture
            objectName: "zoomablePicture"
            width: view.contentWidth
            height: view.contentHeight
            fillMode: Image.PreserveAspectFit
            asynchronous: true
            smooth: true
            mipmap: true
        }
    }

    WheelHandler {
        acceptedModifiers: Qt.ControlModifier
        onWheel: event => {
            view.zoomTo(view.zoom * Math.pow(1.2, event.angleDelta.y / 120), point.position)
            view.springBack()
        }
    }
    TapHandler {
        onDoubleTapped: (eventPoint) => {
            view.zoomTo(view.zoom > view.minimumScale ? view.minimumScale : Math.min(2, view.maximumScale),
                        eventPoint.position)
            view.returnToBounds()
        }
    }
}
