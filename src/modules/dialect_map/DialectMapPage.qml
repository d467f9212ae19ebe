import QtQuick
import QtQuick.Controls
import QtWebChannel
import QtWebEngine
import Queyan.Framework
import Queyan.Design
import Queyan.Widgets
import Queyan.DialectMap

// The dialect map: the packaged map page in a web view under the standard
// app bar. The map reports each picked region over the channel
// "DialectMapChannel"; the view loads the packaged page and nothing else.
// The web engine comes with this page's import, as it does for the other
// web pages.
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

    DialectMapChannel {
        id: mapChannel
        objectName: "dialectMapChannel"
        WebChannel.id: "DialectMapChannel"
        onMessageReceived: message => {
            if (page.controller)
                page.controller.handleMapMessage(message)
        }
    }

    WebChannel {
        id: channel
        registeredObjects: [mapChannel]
    }

    WebEngineView {
        id: view
        objectName: "dialectMapView"
        anchors.fill: parent
        focus: true
        backgroundColor: "transparent"
        webChannel: channel
        // Every scheme reaches onNavigationRequested, where all but the map is refused.
        settings.unknownUrlSchemePolicy: WebEngineSettings.AllowAllUnknownUrlSchemes
        settings.localContentCanAccessFileUrls: false
        onNavigationRequested: request => {
            if (!page.controller || !page.controller.acceptsNavigation(request.url, request.isMainFrame))
                request.reject()
        }
    }

    // The channel is in place before the map loads.
    Component.onCompleted: if (page.controller) view.url = page.controller.assetUrl
}
