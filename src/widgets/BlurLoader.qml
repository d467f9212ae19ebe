import QtQuick

// The blur of what lies behind a glass or a panel (BlurredBackdrop), loaded
// by its file: the effects' module, and the shader compiler that comes with
// it (7 MB held from its load on), load once a blur shows, and never on the
// software scene graph, which draws no blur.
LaterLoader {
    // What lies behind; it must not contain the loader.
    property Item backdrop: null
    // The part of the backdrop under the loader, in the backdrop's coordinates.
    property rect region
    property real blurRadius
    property real cornerRadius
    // Round top corners only, for a bar along the bottom edge.
    property bool topCornersOnly: false

    source: Qt.resolvedUrl("BlurredBackdrop.qml")
}
