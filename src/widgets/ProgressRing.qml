import QtQuick
import QtQuick.Shapes
import Queyan.Design

// An indeterminate circular progress ring on a faint track.
Item {
    id: ring

    property color color: DesignTokens.themeColor
    property color trackColor: DesignTokens.withOpacity(color, 0.2)
    property real strokeWidth: Ui.dp(3)
    property real sweep: 60

    implicitWidth: Ui.dp(24)
    implicitHeight: Ui.dp(24)

    Shape {
        anchors.fill: parent

        ShapePath {
            strokeColor: ring.trackColor
            strokeWidth: ring.strokeWidth
            fillColor: "transparent"
            PathAngleArc {
                centerX: ring.width / 2
                centerY: ring.height / 2
                radiusX: Math.max(0, (ring.width - ring.strokeWidth) / 2)
                radiusY: Math.max(0, (ring.height - ring.strokeWidth) / 2)
                startAngle: 0
                sweepAngle: 360
            }
        }
        ShapePath {
            strokeColor: ring.color
            strokeWidth: ring.strokeWidth
            fillColor: "transparent"
            capStyle: ShapePath.RoundCap
            PathAngleArc {
                centerX: ring.width / 2
                centerY: ring.height / 2
                radiusX: Math.max(0, (ring.width - ring.strokeWidth) / 2)
                radiusY: Math.max(0, (ring.height - ring.strokeWidth) / 2)
                startAngle: -90
                sweepAngle: ring.sweep
            }
        }
    }

    RotationAnimator on rotation {
        from: 0
        to: 360
        duration: 1400
        loops: Animation.Infinite
        running: ring.visible
    }

    SequentialAnimation on sweep {
        loops: Animation.Infinite
        running: ring.visible
        NumberAnimation { from: 30; to: 270; duration: 700; easing.type: Easing.InOutQuad }
        NumberAnimation { from: 270; to: 30; duration: 700; easing.type: Easing.InOutQuad }
    }
}
