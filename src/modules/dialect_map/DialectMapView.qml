import QtQuick
import QtWebChannel
import QtWebEngine
import Queyan.Framework
import Queyan.DialectMap
import Queyan.WebView

// The map in its web view, with the channel the map reports its picks on
// ("DialectMapChannel"); the view loads the packaged page and nothing else.
// A file of its own, so that the web engine comes with this view and not
// with the page that loads it.
FocusScope {
    id: mapView
    focus: true // the keys go to the map as the page opens

    readonly property DialectMapController controller: Registry.find("DialectMapController")

    DialectMapChannel {
        id: mapChannel
        objectName: "dialectMapChannel"
        WebChannel.id: "DialectMapChannel"
        onMessageReceived: message => {
            if (mapView.controller)
                mapView.controller.handleMapMessage(message)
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
        profile: WebPageProfile {}
        webChannel: channel
        // Every scheme reaches onNavigationRequested, where all but the map is refused.
        settings.unknownUrlSchemePolicy: WebEngineSettings.AllowAllUnknownUrlSchemes
        settings.localContentCanAccessFileUrls: false
        onNavigationRequested: request => {
            if (!mapView.controller || !mapView.controller.acceptsNavigation(request.url, request.isMainFrame))
                request.reject()
        }
    }

    // The channel is in place before the map loads.
    Component.onCompleted: if (controller) view.url = controller.assetUrl
}
