import QtQuick
import QtQuick.Controls
import Queyan

// The start page; it moves on by itself (see SplashController).
Page {
    objectName: "splashPage"

    readonly property SplashController controller: Registry.find("SplashController")

    Label {
        anchors.centerIn: parent
        text: "雀言坊"
        font.pixelSize: 32
    }
}
