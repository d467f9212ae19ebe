import QtQuick

// Reports the end velocity of a horizontal drag over its item, in pixels a
// second: the device's own, else worked out from the last moves (a mouse
// reports none).
DragHandler {
    id: handler

    signal swiped(real velocity)

    property var samples: []

    target: null
    yAxis.enabled: false

    function sample() {
        const now = Date.now()
        const kept = samples.filter(s => now - s.t <= 120)
        kept.push({ x: centroid.position.x, t: now })
        samples = kept
    }
    function velocity() {
        if (centroid.velocity.x !== 0)
            return centroid.velocity.x
        if (samples.length < 2)
            return 0
        const first = samples[0]
        const last = samples[samples.length - 1]
        const dt = (last.t - first.t) / 1000
        return dt > 0 ? (last.x - first.x) / dt : (last.x - first.x) * 1000
    }

    onCentroidChanged: if (active) sample()
    onActiveChanged: {
        if (active) {
            samples = []
            sample()
            return
        }
        handler.swiped(velocity())
        samples = []
    }
}
