import QtQuick
import Queyan.Design
import Queyan.Widgets

// The one waiting indicator: a figure of `type` in a box of `size`, with an
// optional text under it and a panel behind it, optionally centred in all
// the space its parent gives. One clock (0 → 1 every 500 ms) drives every
// moving part.
Item {
    id: root

    property int type: LoadingType.Circular
    property int size: LoadingSize.Medium
    property string text
    // Unset: white in the dark theme, the primary colour in the light one.
    property var color: undefined
    property bool showBackground: false
    property bool fullScreen: false
    // The clock value v, 0 ≤ v < 1.
    property real clock: 0

    readonly property bool dark: ThemeService.isDarkMode
    readonly property color resolvedColor: color === undefined || color === null ? DesignTokens.themeColor : color
    readonly property real side: Ui.dp([24, 32, 48][size] ?? 32)
    readonly property real strokeWidth: Ui.dp([2, 3, 4][size] ?? 3)
    readonly property real textSize: Ui.sp([12, 14, 16][size] ?? 14)
    readonly property real dotDiameter: Ui.dp([6, 8, 12][size] ?? 8)
    readonly property real barWidth: Ui.dp([3, 4, 6][size] ?? 4)
    readonly property real barHeight: Ui.dp([16, 24, 32][size] ?? 24)
    // Ease-in-out of the clock, for the pulse.
    readonly property real eased: clock < 0.5 ? 2 * clock * clock : 1 - 2 * (1 - clock) * (1 - clock)

    implicitWidth: panel.width
    implicitHeight: panel.height
    width: fullScreen && parent ? parent.width : implicitWidth
    height: fullScreen && parent ? parent.height : implicitHeight

    NumberAnimation on clock {
        from: 0
        to: 1
        duration: 500
        loops: Animation.Infinite
        running: root.visible
    }

    Rectangle {
        id: panel
        objectName: "loadingPanel"
        anchors.centerIn: parent
        readonly property real padding: root.showBackground ? Ui.dp(20) : 0
        width: column.width + 2 * padding
        height: column.height + 2 * padding
        radius: Ui.dp(16)
        color: !root.showBackground ? "transparent" : DesignTokens.tones.card

        Column {
            id: column
            anchors.centerIn: parent
            spacing: Ui.dp(16)

            Loader {
                id: figure
                objectName: "loadingFigure"
                anchors.horizontalCenter: parent.horizontalCenter
                width: root.side
                height: root.side
                sourceComponent: {
                    switch (root.type) {
                    case LoadingType.Dots: return dots
                    case LoadingType.Pulse: return pulse
                    case LoadingType.Wave: return wave
                    case LoadingType.Spinner: return spinner
                    case LoadingType.Gif: return gif
                    default: return circular
                    }
                }
            }

            Text {
                objectName: "loadingText"
                anchors.horizontalCenter: parent.horizontalCenter
                visible: root.text !== ""
                text: root.text
                color: DesignTokens.tones.loadingText
                font.pixelSize: root.textSize
                font.weight: Font.Medium
            }
        }
    }

    Component {
        id: circular
        ProgressRing {
            color: root.resolvedColor
            strokeWidth: root.strokeWidth
        }
    }

    // A row of figures that shrinks to fit the box.
    component FittedRow: Item {
        default property alias figures: row.data
        Row {
            id: row
            anchors.centerIn: parent
            scale: width > parent.width && width > 0 ? parent.width / width : 1
        }
    }

    Component {
        id: dots
        FittedRow {
            Repeater {
                model: 3
                Item {
                    required property int index
                    readonly property real phase: (root.clock + 0.2 * index) % 1
                    width: root.dotDiameter + Ui.dp(8)
                    height: root.side
                    Rectangle {
                        objectName: "loadingDot"
                        anchors.centerIn: parent
                        width: root.dotDiameter
                        height: root.dotDiameter
                        radius: width / 2
                        color: root.resolvedColor
                        opacity: 0.3 + 0.7 * parent.phase
                        scale: 0.5 + 0.5 * parent.phase
                    }
                }
            }
        }
    }

    Component {
        id: pulse
        Item {
            Rectangle {
                anchors.fill: parent
                radius: width / 2
                color: DesignTokens.withOpacity(root.resolvedColor, 0.3 + 0.7 * root.eased)
            }
            Rectangle {
                anchors.centerIn: parent
                width: parent.width * 0.6
                height: width
                radius: width / 2
                color: root.resolvedColor
            }
        }
    }

    Component {
        id: wave
        FittedRow {
            Repeater {
                model: 5
                Item {
                    required property int index
                    readonly property real phase: (root.clock + 0.1 * index) % 1
                    width: root.barWidth + Ui.dp(8)
                    height: root.side
                    Rectangle {
                        objectName: "loadingBar"
                        anchors.centerIn: parent
                        width: root.barWidth
                        height: root.barHeight * (0.3 + 0.7 * parent.phase)
                        radius: Math.min(Ui.dp(12), width / 2)
                        color: root.resolvedColor
                    }
                }
            }
        }
    }

    Component {
        id: spinner
        Rectangle {
            color: "transparent"
            radius: Ui.dp(16)
            border.width: root.strokeWidth
            border.color: DesignTokens.withOpacity(root.resolvedColor, 0.3)
            // v · 2 · 3.14159 radians.
            rotation: root.clock * 2 * 3.14159 * 180 / Math.PI
            SpinnerPainter {
                anchors.fill: parent
                color: root.resolvedColor
            }
        }
    }

    Component {
        id: gif
        // Never the given colour: the theme's.
        LoadingPicture {
            fallbackColor: DesignTokens.themeColor
            strokeWidth: root.strokeWidth
        }
    }
}
