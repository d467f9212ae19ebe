import QtQuick
import Queyan.Design
import Queyan.Widgets

// The frosted-glass recipe shared by the settings card and the glass
// container: a drop shadow, the blurred backdrop clipped to the corners, a
// translucent bordered box with an upward highlight, then the content.
// `backdrop` is the item seen through the glass (the page's background; it
// must not contain the glass). The blur is a texture of its own, rendered
// again only when the backdrop changes or the glass moves over it, and made
// in the frame after the glass first shows (a page of many cards opens
// sooner; a blurred gradient looks much like the bare one); the software
// renderer has no shader effects and shows the box without blur.
Item {
    id: glass

    default property alias content: holder.data
    property Item backdrop: null
    property real blur: 10
    property real radius: Ui.dp(20)
    property real padding: Ui.dp(16)
    property color shadowColor
    property real shadowBlur
    property real shadowOffsetY
    // Between the blur and the box, e.g. a tap surface.
    property alias underlay: underlayHolder.data

    readonly property bool dark: ThemeService.isDarkMode
    readonly property bool blurring: blurLoader.status === Loader.Ready
    property rect backdropRect

    function updateBackdropRect() {
        if (!backdrop)
            return
        const r = glass.mapToItem(backdrop, 0, 0, width, height)
        if (r.x !== backdropRect.x || r.y !== backdropRect.y || r.width !== backdropRect.width
                || r.height !== backdropRect.height)
            backdropRect = r
    }

    implicitWidth: holder.implicitWidth + 2 * padding
    implicitHeight: holder.height + 2 * padding

    BoxShadow {
        anchors.fill: parent
        anchors.margins: -margin
        radius: glass.radius
        blurRadius: glass.shadowBlur
        offsetY: glass.shadowOffsetY
        color: glass.shadowColor
    }

    BlurLoader {
        id: blurLoader
        objectName: "glassBlur"
        anchors.fill: parent
        wanted: glass.backdrop !== null && glass.GraphicsInfo.api !== GraphicsInfo.Software
        onActiveChanged: glass.updateBackdropRect()
        backdrop: glass.backdrop
        region: glass.backdropRect
        blurRadius: glass.blur * 3
        cornerRadius: glass.radius
    }
    Connections {
        target: blurLoader.active ? glass.Window.window : null
        function onAfterAnimating() { glass.updateBackdropRect() }
    }

    Item {
        id: underlayHolder
        anchors.fill: parent
    }

    BoxShadow {
        anchors.fill: parent
        anchors.margins: -margin
        radius: glass.radius
        blurRadius: Ui.dp(10)
        offsetY: -Ui.dp(2)
        color: DesignTokens.tonesFor(glass.dark).glassFill
    }
    Rectangle {
        objectName: "glassBox"
        anchors.fill: parent
        radius: glass.radius
        color: DesignTokens.withOpacity(DesignTokens.tones.card, 0.6)
        border.width: Ui.dp(1)
        border.color: DesignTokens.tonesFor(glass.dark).glassEdge
    }

    Item {
        id: holder
        objectName: "glassContent"
        x: glass.padding
        y: glass.padding
        width: glass.width - 2 * glass.padding
        height: childrenRect.height
        implicitWidth: childrenRect.width
    }
}
