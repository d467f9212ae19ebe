import QtQuick
import Queyan.Design

// A panel over the page (a bar, a sheet): what lies behind it, `backdrop`,
// shows through blurred where the scene graph can blur. The software scene
// graph cannot, so there the fill is nearly opaque, and text behind the panel
// never reads through it.
Item {
    id: panel

    // What the panel stands over; it must not contain the panel.
    property Item backdrop: null
    property real blur: 20
    property real radius: 0
    // Round top corners only, for a bar along the bottom edge.
    property bool topCornersOnly: false
    readonly property bool dark: ThemeService.isDarkMode
    readonly property bool blurs: backdrop !== null && GraphicsInfo.api !== GraphicsInfo.Software
                                  && GraphicsInfo.api !== GraphicsInfo.Unknown
    // The face over the blur, and the face that stands alone. Even over the
    // blur the face stays dense: the text behind must never read through,
    // whatever the blur makes of it.
    property color glassColor: DesignTokens.withOpacity(DesignTokens.tones.card, dark ? 0.93 : 0.94)
    property color solidColor: DesignTokens.withOpacity(DesignTokens.tones.card, dark ? 0.97 : 0.96)
    property color borderColor: DesignTokens.tones.panelEdge

    // The panel's area in the backdrop; reading the parent's position keeps a
    // bar that slides in blurring what lies behind it.
    readonly property rect areaInBackdrop: {
        void [x, y, width, height, parent ? parent.x : 0, parent ? parent.y : 0]
        if (!backdrop)
            return Qt.rect(0, 0, 0, 0)
        const at = mapToItem(backdrop, 0, 0)
        return Qt.rect(at.x, at.y, width, height)
    }

    Item {
        id: shape
        anchors.fill: parent
        clip: panel.topCornersOnly

        Rectangle {
            id: face
            objectName: "frostedFace"
            width: parent.width
            height: parent.height + (panel.topCornersOnly ? radius : 0)
            radius: panel.radius
            color: panel.blurs ? panel.glassColor : panel.solidColor
            border.width: 1
            border.color: panel.borderColor
        }
    }

    BlurLoader {
        objectName: "frostedBlur"
        anchors.fill: parent
        z: -1
        wanted: panel.blurs
        eager: true
        backdrop: panel.backdrop
        region: panel.areaInBackdrop
        blurRadius: panel.blur
        cornerRadius: panel.radius
        topCornersOnly: panel.topCornersOnly
    }
}
