import QtQuick
import Queyan.Design
import Queyan.Widgets

// The round avatar of a person without a picture: the initial on a gradient
// picked by the user id, with a soft shadow in the first colour.
Item {
    id: root

    property real size: Ui.dp(40)
    property alias displayName: source.displayName
    property alias userId: source.userId
    property bool showBorder: false

    objectName: "defaultAvatar"
    implicitWidth: size
    implicitHeight: size

    DefaultAvatar {
        id: source
    }

    BoxShadow {
        anchors.fill: face
        anchors.margins: -margin
        radius: root.size / 2
        blurRadius: root.size / 8
        offsetY: root.size / 20
        color: DesignTokens.withOpacity(source.startColor, 0.3)
    }
    Rectangle {
        id: face
        anchors.fill: parent
        radius: width / 2
        rotation: -45
        border.width: root.showBorder ? Math.max(1, root.size / 40) : 0
        border.color: "white"
        gradient: Gradient {
            GradientStop { position: 0; color: source.startColor }
            GradientStop { position: 1; color: source.endColor }
        }
    }
    Text {
        objectName: "defaultAvatarInitial"
        anchors.centerIn: parent
        text: source.initial
        textFormat: Text.PlainText
        color: "white"
        font.bold: true
        font.pixelSize: root.size * 0.35
    }
}
