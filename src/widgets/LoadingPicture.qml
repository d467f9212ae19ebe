import QtQuick
import Queyan.Design
import Queyan.Widgets

// The shipped loading picture, fitted in its box; a ring of `fallbackColor`
// where the picture cannot be read.
Item {
    id: root

    property color fallbackColor: DesignTokens.themeColor
    property real strokeWidth: Ui.dp(3)

    readonly property bool available: AssetUrls.exists("assets/img/loading.gif")

    AnimatedImage {
        id: picture
        objectName: "loadingPicture"
        anchors.fill: parent
        visible: root.available && status !== AnimatedImage.Error
        source: root.available ? AssetUrls.url("assets/img/loading.gif") : ""
        fillMode: Image.PreserveAspectFit
        playing: root.visible
    }
    ProgressRing {
        objectName: "loadingFallbackRing"
        anchors.fill: parent
        visible: !picture.visible
        color: root.fallbackColor
        strokeWidth: root.strokeWidth
    }
}
