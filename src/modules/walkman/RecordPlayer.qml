import QtQuick
import Queyan.Framework
import Queyan.Design
import Queyan.Widgets
import Queyan.Walkman

// The turntable: the waves pulsing behind the record while it plays, the
// disc turned by the controller's angle, the centre button (the page's play
// toggle) and the tonearm, down on the disc while playing. The disc, the
// arm and the rings are pictures painted once per colour change; turning,
// swinging and pulsing only move them.
Item {
    id: player

    property bool large: false
    readonly property WalkmanController controller: Registry.find("WalkmanController")
    readonly property bool dark: ThemeService.isDarkMode
    readonly property bool playing: controller ? controller.isPlaying : false
    readonly property real size: Ui.dp(WalkmanViews.recordSize(large))

    objectName: "walkmanRecordPlayer"
    implicitWidth: size + Ui.dp(100)
    implicitHeight: size
    width: implicitWidth
    height: implicitHeight

    Item {
        id: waves
        objectName: "walkmanWaves"
        // The animation's value: each ring's phase follows it.
        property real t: 0
        readonly property bool running: wavesAnimation.running
        anchors.centerIn: parent
        width: player.size * 0.98
        height: width

        NumberAnimation {
            id: wavesAnimation
            target: waves
            property: "t"
            from: 0
            to: 1
            duration: 2400
            loops: Animation.Infinite
        }
        Connections {
            target: player
            function onPlayingChanged() { waves.follow() }
        }
        Component.onCompleted: follow()
        function follow() {
            if (player.playing && !wavesAnimation.running) {
                wavesAnimation.start()
            } else if (!player.playing) {
                wavesAnimation.stop()
                waves.t = 0
            }
        }

        Repeater {
            model: [0, 0.33, 0.66]
            delegate: Item {
                id: ring
                required property real modelData
                readonly property real phase: (waves.t + modelData) % 1
                readonly property real fade: Math.max(0, Math.min(1, 1 - phase))
                anchors.fill: parent
                scale: 1 + 0.25 * phase
                // The fill's own opacity fades with the ring too.
                RingPicture {
                    anchors.fill: parent
                    opacity: 0.55 * ring.fade * ring.fade
                    fillColor: DesignTokens.withOpacity(DesignTokens.primary, 0.1)
                    fillStop: 0.6
                }
                RingPicture {
                    anchors.fill: parent
                    opacity: 0.55 * ring.fade
                    outlineColor: DesignTokens.tones.faintOutline
                }
            }
        }
    }

    Rectangle {
        id: record
        anchors.centerIn: parent
        width: player.size
        height: width
        radius: width / 2
        color: "transparent"
        RingPicture {
            anchors.fill: parent
            fillColor: DesignTokens.withOpacity(DesignTokens.primary, player.dark ? 0.2 : 0.15)
            edgeColor: DesignTokens.withOpacity(DesignTokens.secondary, player.dark ? 0.1 : 0.08)
        }
        Rectangle {
            anchors.fill: parent
            radius: width / 2
            color: "transparent"
            border.width: Ui.dp(2)
            border.color: DesignTokens.withOpacity(DesignTokens.primary, 0.3)
        }

        VinylDisc {
            objectName: "walkmanDisc"
            anchors.centerIn: parent
            width: player.size * 0.9
            height: width
            dark: player.dark
            primary: DesignTokens.primary
            secondary: DesignTokens.secondary
            rotation: player.controller ? player.controller.recordRotation : 0
        }

        // The glow, spread 2 beyond the button.
        BoxShadow {
            anchors.fill: centre
            anchors.margins: -margin - Ui.dp(2)
            radius: centre.radius + Ui.dp(2)
            blurRadius: Ui.dp(20)
            color: DesignTokens.withOpacity(DesignTokens.primary, 0.5)
        }
        Rectangle {
            id: centre
            anchors.centerIn: parent
            width: player.size * 0.25
            height: width
            radius: width / 2
            color: DesignTokens.readable(DesignTokens.primary, "white", 3)
            MaterialIcon {
                anchors.centerIn: parent
                name: player.playing ? "pause" : "play_arrow"
                size: player.size * 0.15
                color: "white"
            }
            TapArea {
                objectName: "walkmanCenterButton"
                anchors.fill: parent
                ringRadius: centre.radius
                Accessible.name: player.playing ? "暂停" : "播放"
                onTapped: WalkmanViews.togglePlayback(player.controller)
            }
        }
    }

    // The arm's box, turned about its top right corner; the painting reaches
    // above it so the pivot on its edge shows whole.
    Item {
        objectName: "walkmanTonearm"
        anchors.top: parent.top
        anchors.right: parent.right
        anchors.rightMargin: Ui.dp(10)
        width: player.size * 0.45
        height: player.size * 0.6
        transformOrigin: Item.TopRight
        rotation: WalkmanViews.armAngle(player.playing)
        Behavior on rotation {
            NumberAnimation { duration: 300; easing.type: Easing.InOutQuad }
        }
        Tonearm {
            id: arm
            y: -arm.headroom
            width: parent.width
            height: parent.height + arm.headroom
            dark: player.dark
            primary: DesignTokens.primary
        }
    }
}
