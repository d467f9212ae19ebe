import QtQuick
import QtQuick.Shapes
import Queyan.Design
import Queyan.Widgets

// The backdrop of a page: a diagonal gradient, the user's background picture
// under a veil when one is set, the faint decorations, then the content.
// Inside another background (a tab's page in the home shell) it shows only
// the content: one background per screen, no repeated decorations or seams.
Item {
    id: root

    default property alias content: contentLayer.data
    // A fixed dark flag; unset, the theme's flag is used.
    property var isDarkMode: undefined

    readonly property bool isAppBackground: true
    readonly property bool nested: {
        for (let holder = parent; holder; holder = holder.parent) {
            if (holder.isAppBackground === true)
                return true
        }
        return false
    }

    readonly property bool dark: isDarkMode === undefined || isDarkMode === null ? ThemeService.isDarkMode
                                                                                  : Boolean(isDarkMode)
    readonly property url imageSource: AssetUrls.backgroundImage(ThemeService.useCustomBackground,
                                                                 ThemeService.backgroundImageType,
                                                                 ThemeService.customBackgroundImagePath)
    readonly property bool hasImage: imageSource.toString() !== ""

    Shape {
        objectName: "backgroundGradient"
        anchors.fill: parent
        visible: !root.nested

        ShapePath {
            strokeColor: "transparent"
            strokeWidth: 0
            fillGradient: LinearGradient {
                x1: 0
                y1: 0
                x2: root.width
                y2: root.height
                GradientStop { position: 0.0; color: DesignTokens.tonesFor(root.dark).backgroundTop }
                GradientStop { position: 0.5; color: DesignTokens.tonesFor(root.dark).backgroundMiddle }
                GradientStop { position: 1.0; color: DesignTokens.tonesFor(root.dark).backgroundBottom }
            }
            startX: 0
            startY: 0
            PathLine { x: root.width; y: 0 }
            PathLine { x: root.width; y: root.height }
            PathLine { x: 0; y: root.height }
            PathLine { x: 0; y: 0 }
        }
    }

    Image {
        id: picture
        objectName: "backgroundImage"

        property bool sawLoading: false

        anchors.fill: parent
        visible: root.hasImage && !root.nested
        source: root.nested ? "" : root.imageSource
        fillMode: Image.PreserveAspectCrop
        asynchronous: true
        opacity: 0

        onSourceChanged: {
            sawLoading = false
            fadeIn.stop()
            opacity = status === Image.Ready ? 1 : 0
        }
        onStatusChanged: {
            if (status === Image.Loading) {
                sawLoading = true
            } else if (status === Image.Ready) {
                // A picture at hand at once shows at once; one that had to load fades in.
                if (sawLoading)
                    fadeIn.restart()
                else
                    opacity = 1
            } else {
                fadeIn.stop()
                opacity = 0
            }
        }

        NumberAnimation {
            id: fadeIn
            target: picture
            property: "opacity"
            from: 0
            to: 1
            duration: 300
            easing.type: Easing.InQuad
        }
    }

    Rectangle {
        objectName: "backgroundVeil"
        anchors.fill: parent
        visible: root.hasImage && !root.nested
        color: DesignTokens.withOpacity(DesignTokens.tonesFor(root.dark).pageGlass, root.dark ? 0.3 : 0.2)
    }

    BackgroundDecorations {
        objectName: "backgroundDecorations"
        anchors.fill: parent
        visible: !root.nested
        isDarkMode: root.dark
        primaryColor: DesignTokens.primary
        secondaryColor: DesignTokens.secondary
    }

    Item {
        id: contentLayer
        anchors.fill: parent
    }
}
