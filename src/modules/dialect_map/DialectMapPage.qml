import QtQuick
import QtQuick.Controls
import Queyan.Framework
import Queyan.Design
import Queyan.Widgets
import Queyan.DialectMap

// The dialect map: the packaged map page in a web view (DialectMapView)
// under the standard app bar.
Page {
    id: page
    objectName: "dialectMapPage"

    readonly property DialectMapController controller: Registry.find("DialectMapController")

    background: Rectangle {
        color: "black"
    }

    header: UnifiedAppBar {
        title: "俄语方言地图"
    }

    // The page's frame first: the web engine starts as its view is built
    // (compiled on the loader thread), a frame later.
    LaterLoader {
        id: mapLoader
        anchors.fill: parent
        focus: true
        asynchronous: true
        source: "DialectMapView.qml"
    }
}
