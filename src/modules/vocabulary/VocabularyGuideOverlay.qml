import QtQuick
import QtQuick.Layouts
import QtQuick.Shapes
import Queyan.Framework
import Queyan.Design
import Queyan.Widgets
import Queyan.Vocabulary

// The first-use guide of the word-book tab: dims the page, cuts a window
// around one control per step and explains it in a card that slides up.
// Completing or skipping records "vocabulary_guide_completed". It holds the
// keyboard while it shows: Tab moves between "跳过引导" and "下一步", Enter or
// → moves on, Esc skips.
FocusScope {
    id: overlay

    // The controls to highlight (null when not on screen).
    property Item modeTabsTarget: null
    property var modeTabTargets: []
    property Item bookCardTarget: null
    property Item addBookTarget: null
    property Item settingsTarget: null

    signal completed()

    readonly property list<vocabularyGuideStep> steps: VocabularyGuide.steps()
    property int currentStep: 0
    readonly property vocabularyGuideStep step: steps[currentStep]
    // In the overlay's coordinates; undefined until measured.
    property var highlight: undefined
    readonly property bool lastStep: currentStep >= steps.length - 1
    property bool advancing: false
    property bool closing: false

    objectName: "vocabularyGuideOverlay"
    readonly property bool takesEscape: true

    Keys.onPressed: event => {
        if (event.key === Qt.Key_Escape)
            skipGuide()
        else if (event.key === Qt.Key_Right || event.key === Qt.Key_PageDown)
            nextStep()
        else
            return
        event.accepted = true
    }

    function targetFor(name) {
        switch (name) {
        case "learningModeTabs": return modeTabsTarget
        case "bookCard": return bookCardTarget
        case "addBookButton": return addBookTarget
        case "settingsButton": return settingsTarget
        }
        return null
    }
    function rectOf(item) {
        if (!item || !item.visible || item.width <= 0 || item.height <= 0)
            return undefined
        const corner = item.mapToItem(overlay, 0, 0)
        return Qt.rect(corner.x, corner.y, item.width, item.height)
    }
    function updateHighlightPosition() {
        if (!overlay.visible)
            return
        const index = step.modeIndex
        const tab = index >= 0 && index < modeTabTargets.length ? rectOf(modeTabTargets[index]) : undefined
        const measured = VocabularyGuide.highlight(rectOf(targetFor(step.target)), index, tab)
        if (measured !== undefined)
            highlight = measured
    }
    function nextStep() {
        if (closing)
            return
        if (!lastStep) {
            advancing = true
            slide.restartTo(slide.hiddenOffset)
        } else {
            completeGuide()
        }
    }
    function completeGuide() {
        if (closing)
            return
        closing = true
        VocabularyGuide.markCompleted()
        slide.restartTo(slide.hiddenOffset)
    }
    function skipGuide() { completeGuide() }

    // Targets are measured once the next frame has been laid out.
    property bool measurePending: true
    function measureAfterFrame() {
        measurePending = true
        Qt.callLater(updateHighlightPosition)
    }
    Connections {
        target: overlay.Window.window
        enabled: overlay.measurePending
        function onFrameSwapped() {
            overlay.measurePending = false
            overlay.updateHighlightPosition()
        }
    }

    Component.onCompleted: {
        slide.restartTo(0)
        measureAfterFrame()
        forceActiveFocus(Qt.OtherFocusReason)
    }

    // The mask: the page dimmed except for the window.
    Shape {
        id: mask
        objectName: "guideMask"
        readonly property rect window: overlay.highlight ? overlay.highlight : Qt.rect(0, 0, 0, 0)
        readonly property real r: Math.min(12, window.width / 2, window.height / 2)
        anchors.fill: parent
        ShapePath {
            fillColor: Qt.rgba(0, 0, 0, 0.5)
            strokeWidth: -1
            fillRule: ShapePath.OddEvenFill
            startX: 0; startY: 0
            PathLine { x: overlay.width; y: 0 }
            PathLine { x: overlay.width; y: overlay.height }
            PathLine { x: 0; y: overlay.height }
            PathLine { x: 0; y: 0 }
            PathMove { x: mask.window.x + mask.r; y: mask.window.y }
            PathLine { x: mask.window.x + mask.window.width - mask.r; y: mask.window.y }
            PathArc { x: mask.window.x + mask.window.width; y: mask.window.y + mask.r; radiusX: mask.r; radiusY: mask.r }
            PathLine { x: mask.window.x + mask.window.width; y: mask.window.y + mask.window.height - mask.r }
            PathArc { x: mask.window.x + mask.window.width - mask.r; y: mask.window.y + mask.window.height; radiusX: mask.r; radiusY: mask.r }
            PathLine { x: mask.window.x + mask.r; y: mask.window.y + mask.window.height }
            PathArc { x: mask.window.x; y: mask.window.y + mask.window.height - mask.r; radiusX: mask.r; radiusY: mask.r }
            PathLine { x: mask.window.x; y: mask.window.y + mask.r }
            PathArc { x: mask.window.x + mask.r; y: mask.window.y; radiusX: mask.r; radiusY: mask.r }
        }
    }

    // Every tap outside the card, the window's included, moves on.
    MouseArea {
        objectName: "guideTapLayer"
        anchors.fill: parent
        onClicked: overlay.nextStep()
    }

    Item {
        id: tipHolder
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.leftMargin: Ui.dp(20)
        anchors.rightMargin: Ui.dp(20)
        anchors.bottomMargin: Ui.dp(16)
        height: tip.implicitHeight
        clip: false

        Rectangle {
            id: tip
            objectName: "guideTip"
            property real offset: hiddenHeight
            readonly property real hiddenHeight: implicitHeight + Ui.dp(16)
            width: parent.width
            y: offset
            implicitHeight: tipColumn.implicitHeight + Ui.dp(40)
            radius: Ui.dp(24)
            border.width: 1
            border.color: DesignTokens.tones.guideEdge
            gradient: Gradient {
                GradientStop { position: 0; color: DesignTokens.withOpacity(DesignTokens.tones.card, ThemeService.isDarkMode ? 0.96 : 0.97) }
                GradientStop { position: 1; color: DesignTokens.withOpacity(DesignTokens.tones.guideSheet, ThemeService.isDarkMode ? 0.96 : 0.95) }
            }

            // Swallows taps on the card itself.
            MouseArea { anchors.fill: parent }

            ColumnLayout {
                id: tipColumn
                anchors.left: parent.left
                anchors.right: parent.right
                anchors.top: parent.top
                anchors.margins: Ui.dp(20)
                spacing: Ui.dp(20)

                RowLayout {
                    Layout.fillWidth: true
                    spacing: Ui.dp(16)
                    Rectangle {
                        Layout.preferredWidth: Ui.dp(48)
                        Layout.preferredHeight: Ui.dp(48)
                        Layout.alignment: Qt.AlignTop
                        radius: Ui.dp(16)
                        gradient: Gradient {
                            GradientStop { position: 0; color: DesignTokens.primary }
                            GradientStop { position: 1; color: DesignTokens.withOpacity(DesignTokens.primary, 0.75) }
                        }
                        MaterialIcon { objectName: "guideIcon"; anchors.centerIn: parent; name: overlay.step.icon; size: 24; color: "white" }
                    }
                    ColumnLayout {
                        Layout.fillWidth: true
                        spacing: Ui.dp(4)
                        Text {
                            textFormat: Text.PlainText
                            objectName: "guideTitle"
                            Layout.fillWidth: true
                            text: overlay.step.title
                            color: AppColor.themeTextColor
                            font.pixelSize: Ui.sp(18)
                            font.bold: true
                            font.letterSpacing: 0.3
                        }
                        Text {
                            textFormat: Text.PlainText
                            Layout.fillWidth: true
                            text: overlay.step.description
                            color: AppColor.themeSecondaryTextColor
                            font.pixelSize: Ui.sp(13)
                            lineHeight: 1.3
                            wrapMode: Text.Wrap
                        }
                    }
                }
                RowLayout {
                    Layout.fillWidth: true
                    spacing: Ui.dp(12)
                    Rectangle {
                        Layout.fillWidth: true
                        implicitHeight: Ui.dp(4)
                        radius: height / 2
                        color: DesignTokens.withOpacity(DesignTokens.primary, 0.15)
                        Rectangle {
                            objectName: "guideProgress"
                            height: parent.height
                            radius: parent.radius
                            width: parent.width * (overlay.currentStep + 1) / overlay.steps.length
                            color: DesignTokens.primary
                        }
                    }
                    Rectangle {
                        implicitWidth: counter.implicitWidth + Ui.dp(16)
                        implicitHeight: Ui.dp(24)
                        radius: height / 2
                        color: DesignTokens.withOpacity(DesignTokens.primary, 0.12)
                        Text {
                            textFormat: Text.PlainText
                            id: counter
                            objectName: "guideCounter"
                            anchors.centerIn: parent
                            text: (overlay.currentStep + 1) + "/" + overlay.steps.length
                            color: DesignTokens.primaryText
                            font.pixelSize: Ui.sp(12)
                            font.bold: true
                        }
                    }
                    Text {
                        textFormat: Text.PlainText
                        objectName: "guideSkip"
                        text: "跳过引导"
                        color: AppColor.themeSecondaryTextColor
                        font.pixelSize: Ui.sp(14)
                        TapArea {
                            id: skipTap
                            objectName: "guideSkipTap"
                            anchors.fill: parent
                            anchors.margins: -Ui.dp(6)
                            ringRadius: Ui.dp(6)
                            KeyNavigation.tab: nextTap
                            KeyNavigation.backtab: nextTap
                            onTapped: overlay.skipGuide()
                        }
                    }
                    Rectangle {
                        objectName: "guideNext"
                        implicitWidth: nextText.implicitWidth + Ui.dp(28)
                        implicitHeight: Ui.dp(36)
                        radius: Ui.dp(18)
                        color: DesignTokens.primary
                        Text {
                            textFormat: Text.PlainText
                            id: nextText
                            objectName: "guideNextText"
                            anchors.centerIn: parent
                            text: overlay.lastStep ? "开始" : "下一步"
                            color: "white"
                            font.pixelSize: Ui.sp(14)
                            font.bold: true
                        }
                        TapArea {
                            id: nextTap
                            objectName: "guideNextTap"
                            anchors.fill: parent
                            ringRadius: parent.radius
                            focus: true
                            KeyNavigation.tab: skipTap
                            KeyNavigation.backtab: skipTap
                            onTapped: overlay.nextStep()
                        }
                    }
                }
            }
        }
    }

    // The tip card's slide: in to 0, out to below the bottom edge.
    NumberAnimation {
        id: slide
        target: tip
        property: "offset"
        duration: 300
        easing.type: Easing.OutCubic
        readonly property real hiddenOffset: tip.hiddenHeight
        function restartTo(value) {
            stop()
            if (!Navigator.animated) {
                tip.offset = value
                Qt.callLater(overlay.afterSlide, value)
                return
            }
            to = value
            start()
        }
        // Only a slide that finishes counts; an interrupted one does not.
        onFinished: overlay.afterSlide(to)
    }

    function afterSlide(value) {
        if (value === 0)
            return
        if (closing) {
            if (!completedSent) {
                completedSent = true
                completed()
            }
        } else if (advancing) {
            advancing = false
            currentStep += 1
            slide.restartTo(0)
            measureAfterFrame()
        }
    }
    property bool completedSent: false
}
