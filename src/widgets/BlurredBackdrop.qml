import QtQuick
import Qt5Compat.GraphicalEffects

// What BlurLoader shows: its region of the backdrop blurred and clipped to
// rounded corners. The mask and the blur are hidden sources of the one
// visible mask effect: a mask outside the scene would give an empty picture.
Item {
    id: root

    readonly property BlurLoader host: parent

    Item {
        id: blurred
        anchors.fill: parent
        visible: false

        ShaderEffectSource {
            id: behind
            anchors.fill: parent
            visible: false
            sourceItem: root.host ? root.host.backdrop : null
            sourceRect: root.host ? root.host.region : Qt.rect(0, 0, 0, 0)
        }

        FastBlur {
            anchors.fill: parent
            source: behind
            radius: root.host ? root.host.blurRadius : 0
        }
    }

    Item {
        id: mask
        anchors.fill: parent
        visible: false

        Rectangle {
            readonly property real corner: root.host ? root.host.cornerRadius : 0
            width: parent.width
            height: parent.height + (root.host && root.host.topCornersOnly ? corner : 0)
            radius: corner
        }
    }

    OpacityMask {
        anchors.fill: parent
        source: blurred
        maskSource: mask
    }
}
