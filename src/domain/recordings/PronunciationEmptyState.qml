import QtQuick
import QtQuick.Controls
import QtQuick.Shapes
import Queyan.Design
import Queyan.Widgets
import Queyan.Domain.Recordings

// A list without recordings: the microphone badge, a title and a line under it.
Flickable {
    id: empty

    property string title
    property string subtitle
    property bool isDarkMode: false

    objectName: "pronunciationEmptyState"
    contentHeight: Math.max(height, column.implicitHeight + Ui.dp(24))
    boundsBehavior: Flickable.StopAtBounds
    clip: true

    Column {
        id: column
        width: empty.width
        y: Math.max(Ui.dp(12), (empty.height - implicitHeight) / 2)
        spacing: Ui.dp(12)

        Item {
            objectName: "pronunciationBadge"
            anchors.horizontalCenter: parent.horizontalCenter
            width: Ui.dp(120)
            height: Ui.dp(120)
            Shape {
                id: halo
                anchors.fill: parent
                ShapePath {
                    strokeColor: "transparent"
                    fillGradient: RadialGradient {
                        centerX: halo.width / 2; centerY: halo.height / 2; centerRadius: halo.width / 2
                        focalX: centerX; focalY: centerY
                        GradientStop { position: 0; color: DesignTokens.withOpacity(DesignTokens.primary, 0.12) }
                        GradientStop { position: 1; color: DesignTokens.withOpacity(DesignTokens.primary, 0.04) }
                    }
                    PathAngleArc {
                        centerX: halo.width / 2; centerY: halo.height / 2
                        radiusX: halo.width / 2; radiusY: halo.height / 2
                        startAngle: 0; sweepAngle: 360
                    }
                }
            }
            Rectangle {
                id: square
                anchors.centerIn: parent
                width: Ui.dp(100)
                height: Ui.dp(100)
                radius: Ui.dp(25)
                gradient: Gradient {
                    GradientStop { position: 0; color: DesignTokens.primary }
                    GradientStop { position: 1; color: Qt.lighter(DesignTokens.primary, 1.3) }
                }
                BoxShadow {
                    anchors.fill: parent
                    anchors.margins: -margin
                    z: -1
                    radius: square.radius
                    blurRadius: Ui.dp(12)
                    offsetY: Ui.dp(4)
                    color: DesignTokens.withOpacity(DesignTokens.primary, 0.3)
                }
                CartoonMicrophone {
                    anchors.centerIn: parent
                    width: Ui.dp(70)
                    height: Ui.dp(70)
                    accent: DesignTokens.primary
                }
                MaterialIcon {
                    x: Ui.dp(8); y: Ui.dp(8)
                    rotation: -0.3 * 180 / Math.PI
                    name: "music_note"; size: 16; color: DesignTokens.withOpacity("white", 0.6)
                }
                MaterialIcon {
                    x: parent.width - width - Ui.dp(8); y: Ui.dp(8)
                    rotation: 0.3 * 180 / Math.PI
                    name: "music_note"; size: 16; color: DesignTokens.withOpacity("white", 0.6)
                }
                MaterialIcon {
                    x: Ui.dp(18); y: parent.height - height - Ui.dp(6)
                    name: "star"; size: 12; color: DesignTokens.withOpacity("white", 0.5)
                }
                MaterialIcon {
                    x: parent.width - width - Ui.dp(18); y: parent.height - height - Ui.dp(6)
                    name: "star"; size: 12; color: DesignTokens.withOpacity("white", 0.5)
                }
            }
        }
        Text {
            textFormat: Text.PlainText
            objectName: "pronunciationEmptyTitle"
            width: parent.width
            text: empty.title
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            font.pixelSize: Ui.sp(18)
            font.bold: true
            color: AppColor.themeTextColor
        }
        Text {
            textFormat: Text.PlainText
            objectName: "pronunciationEmptySubtitle"
            width: parent.width
            text: empty.subtitle
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            lineHeight: 1.5
            font.pixelSize: Ui.sp(14)
            color: AppColor.themeSecondaryTextColor
        }
    }
}
