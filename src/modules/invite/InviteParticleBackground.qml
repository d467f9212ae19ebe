import QtQuick
import Queyan.Framework
import Queyan.Design
import Queyan.Invite

// Twenty dots drifting up the page and coming back at the bottom, one loop
// every 10 s. They are made once; each frame only moves them.
Item {
    id: field

    property real progress: 0
    readonly property var particles: InviteViews.particles()
    readonly property color color: DesignTokens.primary

    objectName: "inviteParticles"

    NumberAnimation on progress {
        running: Navigator.animated
        loops: Animation.Infinite
        from: 0
        to: 1
        duration: 10000
    }

    Repeater {
        model: field.particles
        delegate: Rectangle {
            required property var modelData
            readonly property point at: InviteViews.particleAt(modelData, field.progress)
            objectName: "inviteParticle"
            width: 2 * modelData.size
            height: width
            radius: modelData.size
            x: at.x * field.width - modelData.size
            y: at.y * field.height - modelData.size
            color: field.color
            opacity: modelData.opacity
        }
    }
}
