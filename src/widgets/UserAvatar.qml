import QtQuick
import Queyan.Design
import Queyan.Widgets

// The signed-in user's round avatar. Until the Me tab brings the user's own
// picture and the drawn default, it shows the given picture or a person glyph.
Item {
    id: root

    property url imageUrl

    implicitWidth: Ui.dp(40)
    implicitHeight: Ui.dp(40)

    Rectangle {
        anchors.fill: parent
        radius: width / 2
        color: DesignTokens.primary
        visible: !picture.ready

        MaterialIcon {
            anchors.centerIn: parent
            name: "person"
            size: 24
            color: "white"
        }
    }

    RoundedImage {
        id: picture
        anchors.fill: parent
        radius: width / 2
        source: root.imageUrl
    }
}
