import QtQuick
import QtQuick.Controls
import Queyan.Widgets
// The photo browser on its first of three pictures, which has no address.
Window {
    width: 460; height: 640
    PhotoBrowser {
        anchors.fill: parent
        items: [{ url: "", text: "", flag: false }, { url: "/a.png" }, { url: "/b.png" }]
    }
}
