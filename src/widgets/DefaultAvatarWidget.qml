import QtQuick
import QtQuick.Shapes
import Queyan.Design
import Queyan.Widgets

// The round avatar of a person without a picture: the initial on a colour
// picked by the user id. `style` is "gradient" (every caller's), "defaultColor",
// "pattern" or "icon" (a person in place of the initial).
Item {
    id: root

    property real size: Ui.dp(40)
    property alias nickname: source.nickname
    // Undefined or null: the signed-in user's id.
    property alias userId: source.userId
    property bool showBorder: false
    property real borderWidth: 2
    property string style: "gradient"

    readonly property alias colorIndex: source.colorIndex
    readonly property color fillColor: style === "gradient" ? source.startColor : source.color
    // White where it reads on the face's middle, under the initial, else
    // black: some of the faces are pastel.
    readonly property color faceMiddle: style === "gradient"
        ? Qt.tint(source.startColor, DesignTokens.withOpacity(source.endColor, 0.5)) : source.color
    readonly property color ink: {
        const white = DesignTokens.contrast("white", faceMiddle)
        return white >= (style === "icon" || size * 0.35 >= 24 ? 3 : 4.5) || white >= DesignTokens.contrast("black", faceMiddle)
            ? "white" : "black"
    }

    objectName: "defaultAvatar"
    implicitWidth: size
    implicitHeight: size

    DefaultAvatar {
        id: source
    }

    BoxShadow {
        anchors.fill: face
        anchors.margins: -margin
        visible: root.style === "gradient"
        radius: root.size / 2
        blurRadius: 8
        offsetY: 2
        color: DesignTokens.withOpacity(source.startColor, 0.3)
    }
    Rectangle {
        id: face
        objectName: "defaultAvatarFace"
        anchors.fill: parent
        radius: width / 2
        clip: true
        color: source.color
        // The gradient runs from the top left to the bottom right corner.
        rotation: root.style === "gradient" ? -45 : 0
        gradient: root.style === "gradient" ? diagonal : null

        Gradient {
            id: diagonal
            GradientStop { position: 0; color: source.startColor }
            GradientStop { position: 1; color: source.endColor }
        }
    }
    // The pattern's light falls from above the top left.
    Shape {
        anchors.fill: parent
        visible: root.style === "pattern"
        ShapePath {
            strokeWidth: -1
            fillGradient: RadialGradient {
                centerX: root.size * 0.35
                centerY: root.size * 0.35
                focalX: centerX
                focalY: centerY
                centerRadius: root.size
                GradientStop { position: 0; color: source.color }
                GradientStop { position: 0.5; color: DesignTokens.withOpacity(source.color, 0.7) }
                GradientStop { position: 1; color: DesignTokens.withOpacity(source.color, 0.4) }
            }
            PathAngleArc {
                centerX: root.size / 2
                centerY: root.size / 2
                radiusX: root.size / 2
                radiusY: root.size / 2
                sweepAngle: 360
            }
        }
    }
    // The pattern's two light dots, top right and bottom left.
    Rectangle {
        visible: root.style === "pattern"
        width: root.size * 0.3
        height: width
        radius: width / 2
        x: root.size - width - root.size * 0.1
        y: root.size * 0.1
        color: DesignTokens.withOpacity("white", 0.2)
    }
    Rectangle {
        visible: root.style === "pattern"
        width: root.size * 0.2
        height: width
        radius: width / 2
        x: root.size * 0.15
        y: root.size - height - root.size * 0.15
        color: DesignTokens.withOpacity("white", 0.15)
    }
    Rectangle {
        objectName: "defaultAvatarBorder"
        anchors.fill: parent
        radius: width / 2
        visible: root.showBorder
        color: "transparent"
        border.width: root.borderWidth
        border.color: DesignTokens.withOpacity("white", 0.3)
    }
    Text {
        objectName: "defaultAvatarInitial"
        anchors.centerIn: parent
        visible: root.style !== "icon"
        text: source.initial
        textFormat: Text.PlainText
        color: root.ink
        font.weight: Font.Bold
        font.letterSpacing: 0.5
        font.pixelSize: Math.max(1, root.size * 0.35)
    }
    MaterialIcon {
        objectName: "defaultAvatarIcon"
        anchors.centerIn: parent
        visible: root.style === "icon"
        name: "person"
        size: root.size / 2
        color: root.ink
    }
}
