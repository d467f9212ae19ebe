import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Queyan.Framework
import Queyan.Design
import Queyan.Widgets
import Queyan.LearningRecord

// One learned word at a time in full; swipes, the buttons and ← → PgUp PgDn
// move the list page's current word, and a swipe near the end loads the next
// page.
Page {
    id: page

    readonly property LearningRecordController controller: Registry.find("LearningRecordController")
    readonly property var route: RoutePage.route
    readonly property int openedIndex: {
        const value = route ? route.argument("wordIndex") : undefined
        return value === undefined || value === null || isNaN(Number(value)) ? 0 : Number(value)
    }
    readonly property var current: controller ? controller.currentWord : null
    readonly property bool hasWord: current !== null && current !== undefined
    readonly property bool hideTranslation: controller !== null && controller.hideTranslation
    readonly property var tts: Registry.find("HybridTtsService")
    readonly property bool autoPlay: tts !== null && tts !== undefined && tts.autoPlay

    objectName: "wordDetailPage"
    background: null
    header: UnifiedAppBar {
        title: "单词详情"
        actions: [
            UnifiedAppBarButton {
                objectName: "translationToggle"
                icon: page.hideTranslation ? "visibility_off" : "visibility"
                tooltip: page.hideTranslation ? "显示中文释义" : "隐藏中文释义"
                onPressed: if (page.controller) page.controller.toggleTranslation()
            },
            UnifiedAppBarButton {
                objectName: "feedbackButton"
                visible: page.hasWord
                icon: "report_problem"
                tooltip: "反馈错误"
                onPressed: page.controller.showFeedback()
            },
            UnifiedAppBarButton {
                objectName: "pronounceButton"
                visible: page.hasWord && page.current.pronunciation !== null && page.current.pronunciation !== ""
                icon: "volume_up"
                tooltip: "播放发音"
                onPressed: page.speakCurrent()
            }
        ]
    }

    function speakCurrent() {
        if (controller && hasWord)
            controller.speak(current.word)
    }
    function speakIfAutoPlay() {
        if (autoPlay)
            speakCurrent()
    }
    Keys.forwardTo: [pagerKeys]
    PagerKeys {
        id: pagerKeys
        onPrevious: if (page.controller && page.controller.goToPreviousWord()) page.speakIfAutoPlay()
        onNext: if (page.controller && page.controller.goToNextWord()) page.speakIfAutoPlay()
    }

    function onSwiped(i) {
        if (!controller)
            return
        controller.swipedTo(i)
        speakIfAutoPlay()
    }

    // After the first frame: the opened word, spoken when auto-play is on.
    Component.onCompleted: Qt.callLater(() => {
        if (!page || !page.controller)
            return
        page.controller.setCurrentWordIndex(page.openedIndex)
        if (page.openedIndex >= 0 && page.openedIndex < page.controller.wordCount)
            page.speakIfAutoPlay()
    })

    AppBackground { anchors.fill: parent }

    ColumnLayout {
        objectName: "wordDetailError"
        anchors.centerIn: parent
        visible: !page.hasWord
        spacing: Ui.dp(12)
        MaterialIcon { Layout.alignment: Qt.AlignHCenter; name: "error_outline"; size: 56; color: FixedColors.red56 }
        Label { textFormat: Text.PlainText; Layout.alignment: Qt.AlignHCenter; text: "无法加载单词详情"; font.pixelSize: Ui.sp(16); color: AppColor.themeTextColor }
        Button { Layout.alignment: Qt.AlignHCenter; text: "返回"; onClicked: Navigator.back() }
    }

    ListView {
        id: pager
        objectName: "wordDetailPager"
        anchors.fill: parent
        visible: page.hasWord
        orientation: ListView.Horizontal
        snapMode: ListView.SnapOneItem
        highlightRangeMode: ListView.StrictlyEnforceRange
        highlightMoveDuration: 0
        boundsBehavior: Flickable.StopAtBounds
        model: page.controller ? page.controller.words : null
        currentIndex: page.controller ? page.controller.currentWordIndex : 0
        clip: true
        onMovementEnded: if (currentIndex !== page.controller.currentWordIndex) page.onSwiped(currentIndex)

        delegate: WordDetailContent {
            required property var modelData
            // Only the shown word's controls are in the Tab chain.
            enabled: ListView.isCurrentItem
            width: pager.width
            height: pager.height
            word: modelData
            controller: page.controller
            current: ListView.isCurrentItem
            onPreviousRequested: if (page.controller.goToPreviousWord()) page.speakIfAutoPlay()
            onNextRequested: if (page.controller.goToNextWord()) page.speakIfAutoPlay()
        }
    }
}
