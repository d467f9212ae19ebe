import QtQuick

// What a page shows below the fold: builds its item only after the window has
// shown a frame since the loader was made, so the page's first frame does not
// wait for it. `eager: true` builds it at once (the first rows of a list that
// stand on screen); `wanted: false` holds it back (it is built a frame after it
// becomes wanted); once built, it stays while wanted.
// Its `visible` follows the item's `shows` where the item has one.
//   LaterLoader { width: parent.width; sourceComponent: Component { StatisticsCalendarCard { … } } }
Loader {
    id: later

    property bool wanted: true
    property bool eager: false
    property bool frameShown: false

    readonly property bool waiting: wanted && !eager && !frameShown
    readonly property Window host: Window.window

    active: wanted && (eager || frameShown)
    visible: item !== null && item.shows !== false

    // A window with nothing else to draw would not show the frame it waits for.
    function askForFrame() {
        if (waiting && host)
            host.update()
    }
    onWaitingChanged: askForFrame()
    onHostChanged: askForFrame()

    Connections {
        target: later.host
        enabled: later.waiting
        // Not within the swap's own signal: its QML handlers run before any
        // other listener's, so a build here would hold the frame's end.
        function onFrameSwapped() { Qt.callLater(() => later.frameShown = true) }
    }
}
