import QtQuick
import Queyan.Framework
import Queyan.Design
import Queyan.Widgets
import Queyan.FlashcardLearning

// One flashcard: a tap turns it over, a drag far or fast enough flings it
// right (mastered) or left (not mastered), a shorter one springs back. It
// knows nothing of the session: it reports through its signals. The back
// is built only once the card is turned, as it starts look-ups of its own.
//   FlashcardWidget { flashcard: card; isSentenceMode: false; onSwipedRight: … }
Item {
    id: card

    property flashcardData flashcard
    property bool isSentenceMode: false
    property bool isInteractive: true
    property bool showChinese: false
    // Without audio actions of the page the card speaks by itself.
    property bool ownAudio: true

    readonly property flashcardFaces faces: FlashcardPage.faces(flashcard, isSentenceMode, showChinese)
    readonly property bool dark: ThemeService.isDarkMode
    readonly property flashcardDragFeedback feedback: cardState.feedback
    readonly property bool flipped: cardState.flipped
    readonly property color green: FixedColors.green57
    readonly property color red: FixedColors.red52
    readonly property color sideColor: feedback.side > 0 ? green : red
    readonly property color baseColor: DesignTokens.tones.card
    // The turn-over, 0 (front) to 1 (back).
    property real turn: 0

    signal swipedLeft()
    signal swipedRight()
    signal tapped()
    signal turnedToBack()
    signal playWord()
    signal playExample()

    function turnOver() { cardState.tap() }
    function blend(from, to, amount) {
        return Qt.rgba(from.r + (to.r - from.r) * amount, from.g + (to.g - from.g) * amount,
                       from.b + (to.b - from.b) * amount, from.a + (to.a - from.a) * amount)
    }

    objectName: "flashcardWidget"

    FlashcardCardState {
        id: cardState
        interactive: card.isInteractive
        onTapped: card.tapped()
        onTurnedToBack: card.turnedToBack()
        onSwipedLeft: card.swipedLeft()
        onSwipedRight: card.swipedRight()
        onFlippedChanged: {
            turning.to = flipped ? 1 : 0
            turning.restart()
        }
    }
    NumberAnimation {
        id: turning
        target: card
        property: "turn"
        duration: Navigator.animated ? 600 : 0
        easing.type: Easing.InOutCubic
    }

    Item {
        id: mover
        objectName: "flashcardMover"
        width: card.width
        height: card.height
        // At rest the card returns with a spring; while dragged it follows the pointer.
        property real shownX: cardState.dragX
        property real shownY: cardState.dragY
        property real shownTilt: cardState.tilt
        Behavior on shownX { enabled: !cardState.dragging; NumberAnimation { duration: Navigator.animated ? 250 : 0; easing.type: Easing.OutElastic } }
        Behavior on shownY { enabled: !cardState.dragging; NumberAnimation { duration: Navigator.animated ? 250 : 0; easing.type: Easing.OutElastic } }
        Behavior on shownTilt { enabled: !cardState.dragging; NumberAnimation { duration: Navigator.animated ? 250 : 0; easing.type: Easing.OutElastic } }
        transform: [
            Rotation { origin.x: mover.width / 2; origin.y: mover.height / 2; angle: mover.shownTilt * 180 / Math.PI },
            Translate { x: mover.shownX; y: mover.shownY }
        ]

        BoxShadow {
            id: shadow
            anchors.fill: body
            anchors.margins: -margin
            radius: body.radius
            blurRadius: Ui.dp(cardState.dragging ? 25 : 20)
            offsetY: Ui.dp(cardState.dragging ? 15 : 10)
            color: card.blend(Qt.rgba(0, 0, 0, 0.1), DesignTokens.withOpacity(card.sideColor, 0.2), card.feedback.shadowBlend)
            transform: Matrix4x4 { matrix: FlashcardPage.turnMatrix(card.turn, shadow.width, shadow.height) }
        }

        Rectangle {
            id: body
            objectName: "flashcardBody"
            anchors.fill: parent
            radius: Ui.dp(16)
            color: card.blend(card.baseColor, DesignTokens.withOpacity(card.sideColor, 0.1), card.feedback.cardBlend)
            border.width: card.feedback.border ? 2 : 0
            border.color: DesignTokens.withOpacity(card.sideColor, card.feedback.borderOpacity)
            clip: true
            transform: Matrix4x4 { matrix: FlashcardPage.turnMatrix(card.turn, body.width, body.height) }

            FlashcardFrontSide {
                objectName: "flashcardFront"
                anchors.fill: parent
                visible: card.turn < 0.5
                flashcard: card.flashcard
                faces: card.faces
                sentenceMode: card.isSentenceMode
                feedback: card.feedback
                ownAudio: card.ownAudio
                onPlayWord: card.playWord()
            }
            Loader {
                objectName: "flashcardBack"
                anchors.fill: parent
                active: cardState.flipped || card.turn >= 0.5
                visible: card.turn >= 0.5
                // Turned by π itself, so that it reads the right way round.
                transform: Scale { origin.x: card.width / 2; xScale: -1 }
                sourceComponent: FlashcardBackSide {
                    radius: body.radius
                    flashcard: card.flashcard
                    faces: card.faces
                    ownAudio: card.ownAudio
                    onPlayWord: card.playWord()
                    onPlayExample: card.playExample()
                }
            }
        }

        TapHandler {
            objectName: "flashcardTap"
            enabled: card.isInteractive
            onTapped: cardState.tap()
        }
        SwipeArea {
            id: swipe
            objectName: "flashcardSwipe"
            property point last
            enabled: card.isInteractive
            yAxis.enabled: true
            onActiveChanged: {
                if (!active)
                    return
                last = centroid.scenePressPosition
                cardState.panStart()
            }
            onCentroidChanged: {
                if (!active)
                    return
                const now = centroid.scenePosition
                cardState.panUpdate(now.x - last.x, now.y - last.y)
                last = now
            }
            onSwiped: velocity => cardState.panEnd(velocity, card.Window.width)
        }
    }
}
