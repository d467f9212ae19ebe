import QtQuick
import Queyan.Design
import Queyan.Widgets

// The faint decorations of the app background, each drawn on its own: soft
// circles (painted at a quarter of their size and scaled up, as a wash has
// no detail), a diamond, a disc, three lines and a grid of dots. A picture
// of the whole window would hold every pixel of it for a few shapes.
Item {
    id: root

    property bool isDarkMode: false
    property color primaryColor: DesignTokens.primary
    property color secondaryColor: DesignTokens.secondary

    // The soft circles' pictures are this many times smaller than they show.
    readonly property int washReduction: 4

    // Centres of the dots: every 60 across and 120 down, inside a 60 margin,
    // where the two grid steps add up to a multiple of three.
    function dotCentres(w, h) {
        const dots = []
        for (let x = 60; x < w - 60; x += 60) {
            for (let y = 60; y < h - 60; y += 120) {
                if ((Math.round(x / 60) + Math.round(y / 60)) % 3 === 0)
                    dots.push(Qt.point(x, y))
            }
        }
        return dots
    }

    component Wash: SoftCircle {
        required property real centreX
        required property real centreY
        required property real radius
        x: centreX - radius
        y: centreY - radius
        width: 2 * radius / root.washReduction
        height: width
        scale: root.washReduction
        transformOrigin: Item.TopLeft
    }

    // Radii and centre offsets come from the width alone, also downwards.
    Wash {
        objectName: "backgroundWash0"
        centreX: 0.2 * root.width
        centreY: 0.2 * root.width
        radius: 0.2 * root.width
        color: root.primaryColor
        centreOpacity: root.isDarkMode ? 0.12 : 0.2
        middleOpacity: root.isDarkMode ? 0.06 : 0.1
        edgeOpacity: root.isDarkMode ? 0.02 : 0.04
    }
    Wash {
        objectName: "backgroundWash1"
        centreX: 0.75 * root.width
        centreY: 0.25 * root.width
        radius: 0.25 * root.width
        color: root.secondaryColor
        centreOpacity: root.isDarkMode ? 0.1 : 0.18
        middleOpacity: root.isDarkMode ? 0.05 : 0.08
        edgeOpacity: root.isDarkMode ? 0.02 : 0.03
    }
    Wash {
        objectName: "backgroundWash2"
        centreX: 0.82 * root.width
        centreY: root.height - 0.18 * root.width
        radius: 0.18 * root.width
        color: root.secondaryColor
        centreOpacity: root.isDarkMode ? 0.08 : 0.15
        middleOpacity: root.isDarkMode ? 0.04 : 0.07
        edgeOpacity: root.isDarkMode ? 0.01 : 0.02
    }

    // A square of side 40√2 turned on its corner, centred 100 from the left
    // and the bottom; its fill runs along the diagonal, a quarter to three
    // quarters of the way from the faint to the fainter end.
    Rectangle {
        id: diamond
        objectName: "backgroundDiamond"
        readonly property real light: root.isDarkMode ? 0.12 : 0.2
        readonly property real faint: root.isDarkMode ? 0.06 : 0.1
        width: 40 * Math.SQRT2
        height: width
        x: 100 - width / 2
        y: root.height - 100 - height / 2
        rotation: 45
        antialiasing: true
        gradient: Gradient {
            orientation: Gradient.Horizontal
            GradientStop { position: 0; color: DesignTokens.withOpacity(root.secondaryColor, 0.75 * diamond.light + 0.25 * diamond.faint) }
            GradientStop { position: 1; color: DesignTokens.withOpacity(root.secondaryColor, 0.25 * diamond.light + 0.75 * diamond.faint) }
        }
    }

    SoftCircle {
        objectName: "backgroundDisc"
        x: 0.5 * root.width - 30
        y: 0.3 * root.height - 30
        width: 60
        height: 60
        color: root.secondaryColor
        centreOpacity: root.isDarkMode ? 0.08 : 0.15
        middleOpacity: root.isDarkMode ? 0.055 : 0.105
        edgeOpacity: root.isDarkMode ? 0.03 : 0.06
    }

    Repeater {
        model: [
            { x: 0, y: 0.15 * root.height, w: 0.3 * root.width, h: 1 },
            { x: 0.7 * root.width, y: 0.85 * root.height, w: 0.3 * root.width, h: 1 },
            { x: 0.85 * root.width, y: 0, w: 1, h: 0.4 * root.height }
        ]
        delegate: Rectangle {
            required property var modelData
            x: modelData.x - (modelData.w === 1 ? 0.5 : 0)
            y: modelData.y - (modelData.h === 1 ? 0.5 : 0)
            width: modelData.w
            height: modelData.h
            color: DesignTokens.withOpacity(root.primaryColor, root.isDarkMode ? 0.05 : 0.1)
        }
    }

    Repeater {
        objectName: "backgroundDots"
        model: root.dotCentres(root.width, root.height)
        delegate: Rectangle {
            required property point modelData
            x: modelData.x - 3
            y: modelData.y - 3
            width: 6
            height: 6
            radius: 3
            antialiasing: true
            color: DesignTokens.withOpacity(root.secondaryColor, root.isDarkMode ? 0.08 : 0.15)
        }
    }
}
