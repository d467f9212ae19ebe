import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Queyan.Framework
import Queyan.Design
import Queyan.Widgets
import Queyan.Domain.Learning
import Queyan.FlashcardLearning

// "/flashcardLearning": the session's loading view, empty states, card
// stack or completion view, all read from the controller. Keys: Space turns
// the card, ← and → judge it; the buttons take the focus by Tab.
Page {
    id: page

    readonly property FlashcardController controller: Registry.find("FlashcardController")
    readonly property string body: controller ? controller.body : "loading"
    // By the window, not the page under the app bar; a window too narrow for
    // the side panels beside a whole card takes the narrow layout.
    readonly property bool wide: FlashcardPage.wide(Window.width, Window.height)
        && Window.width >= Ui.dp(280 + 32 + 360 + 32 + 240 + 2 * 24)
    readonly property bool looping: controller !== null && controller.loop.isBrainwashMode

    function showBrainwashSettings() {
        if (!controller)
            return
        Navigator.showDialog(Qt.resolvedUrl("BrainwashSettingsDialog.qml"), { controller: page.controller },
                             { barrierDismissible: true, ownBackground: true })
    }
    function judge(mastered) {
        if (!controller || body !== "cards")
            return
        if (mastered)
            controller.handleSwipeRight()
        else
            controller.handleSwipeLeft()
    }

    objectName: "flashcardLearningPage"
    background: AppBackground {}
    focus: true

    Keys.onPressed: event => {
        if (body !== "cards" || event.isAutoRepeat)
            return
        if (event.key === Qt.Key_Space) {
            const card = page.currentCard()
            if (card)
                card.turnOver()
            event.accepted = true
        } else if (event.key === Qt.Key_Left) {
            page.judge(false)
            event.accepted = true
        } else if (event.key === Qt.Key_Right) {
            page.judge(true)
            event.accepted = true
        }
    }
    // The current card, wherever the layout put it.
    function currentCard() {
        const stack = bodyLoader.item ? bodyLoader.item.cardStack : null
        return stack ? stack.currentCard : null
    }

    Item {
        anchors.fill: parent

        UnifiedAppBar {
            id: appBar
            objectName: "flashcardAppBar"
            anchors { left: parent.left; right: parent.right; top: parent.top }
            title: page.controller && page.controller.isSentenceMode ? "句子闪卡" : "单词闪卡"
            onLeadingPressed: {
                if (page.controller)
                    page.controller.backAndSaveRecords()
                else
                    Navigator.back()
            }
            actions: [
                LearningBarActions {
                    onSlashRequested: if (page.controller) page.controller.requestSlash()
                    onFeedbackRequested: if (page.controller) page.controller.openFeedback()
                },
                Item { width: Ui.dp(8); height: 1 },
                UnifiedAppBarButton {
                    objectName: "brainwashButton"
                    icon: page.looping ? "psychology" : "psychology_alt"
                    tooltip: "单词洗脑"
                    onPressed: page.showBrainwashSettings()
                }
            ]
        }

        Loader {
            id: bodyLoader
            objectName: "flashcardBody"
            anchors { left: parent.left; right: parent.right; top: appBar.bottom; bottom: parent.bottom }
            sourceComponent: {
                switch (page.body) {
                case "loading": return loadingView
                case "empty": return reasonView
                case "noWords": return noWordsView
                case "preparing": return preparingView
                case "completion": return completionView
                default: return page.wide ? wideLayout : narrowLayout
                }
            }
        }
    }

    Component {
        id: loadingView
        PageLoading { objectName: "flashcardLoading"; message: "正在加载学习内容..." }
    }
    Component {
        id: preparingView
        PageLoading { objectName: "flashcardPreparing"; message: "正在准备闪卡..." }
    }
    Component {
        id: reasonView
        LearningEmptyState {
            readonly property learningEmptyView info: page.controller.emptyState
            type: info.type
            title: info.title
            subtitle: info.subtitle
            icon: info.icon
            gradientColors: [DesignTokens.primary, DesignTokens.secondary]
            primaryButtonText: info.primaryButtonText !== "" ? info.primaryButtonText : null
            primaryButtonIcon: info.primaryButtonIcon !== "" ? info.primaryButtonIcon : null
            isReviewMode: false
            onReturn: () => page.controller.backAndSaveRecords()
            onAdjustTarget: info.adjustTarget ? () => Navigator.toNamed("/study-settings") : null
        }
    }
    Component {
        id: noWordsView
        LearningEmptyState {
            type: page.controller.isReviewMode ? "noReview" : "completed"
            isReviewMode: page.controller.isReviewMode
            onReturn: () => page.controller.backAndSaveRecords()
        }
    }
    Component {
        id: completionView
        FlashcardCompletionView { controller: page.controller }
    }

    // The progress line: "3/20" over a bar.
    component ProgressLine: ColumnLayout {
        spacing: Ui.dp(8)
        Text {
            objectName: "flashcardProgressText"
            Layout.alignment: Qt.AlignHCenter
            text: (page.controller.currentIndex + 1) + "/" + page.controller.cardCount
            textFormat: Text.PlainText
            color: AppColor.themeTextColor
            font.pixelSize: Ui.sp(15)
            font.bold: true
        }
        Rectangle {
            Layout.fillWidth: true
            implicitHeight: Ui.dp(8)
            radius: height / 2
            color: DesignTokens.withOpacity(DesignTokens.primary, 0.12)
            Rectangle {
                objectName: "flashcardProgressBar"
                width: parent.width * Math.max(0, Math.min(1, page.controller.progress))
                height: parent.height
                radius: height / 2
                color: DesignTokens.primary
            }
        }
    }

    // A hint pill under the cards, one line.
    component HintPill: Rectangle {
        property string icon
        property string text
        implicitWidth: Math.min(hintRow.implicitWidth + Ui.dp(32), parent ? parent.width : hintRow.implicitWidth)
        implicitHeight: hintRow.implicitHeight + Ui.dp(14)
        radius: height / 2
        color: DesignTokens.withOpacity(DesignTokens.primary, 0.08)
        RowLayout {
            id: hintRow
            anchors.centerIn: parent
            width: Math.min(implicitWidth, parent.width - Ui.dp(32))
            spacing: Ui.dp(6)
            MaterialIcon { name: parent.parent.icon; size: 16; color: DesignTokens.primaryText }
            Text {
                Layout.fillWidth: true
                text: parent.parent.text
                textFormat: Text.PlainText
                elide: Text.ElideRight
                maximumLineCount: 1
                color: DesignTokens.primaryText
                font.pixelSize: Ui.sp(13)
            }
        }
    }

    // The cards: up to two inert ones behind the current one.
    component CardStack: Item {
        id: stack
        property real cardWidth
        property real cardHeight
        readonly property Item currentCard: current.item

        objectName: "flashcardStack"

        Repeater {
            model: page.controller.backgroundCards
            delegate: FlashcardWidget {
                required property flashcardBackgroundCard modelData
                objectName: "backgroundCard_" + modelData.scale
                x: (stack.width - width) / 2
                y: (stack.height - height) / 2
                width: stack.cardWidth
                height: stack.cardHeight
                enabled: false
                flashcard: modelData.card
                isSentenceMode: page.controller.isSentenceMode
                isInteractive: false
                ownAudio: false
                opacity: modelData.opacity
                transform: [
                    Translate { y: modelData.offset },
                    Scale { origin.x: width / 2; origin.y: height / 2; xScale: modelData.scale; yScale: modelData.scale }
                ]
            }
        }
        // A fresh card (front up, at rest) for every position.
        Loader {
            id: current
            readonly property int key: page.controller.currentIndex
            x: (stack.width - width) / 2
            y: (stack.height - height) / 2
            width: stack.cardWidth
            height: stack.cardHeight
            active: page.controller.currentFlashcard !== undefined
            onKeyChanged: {
                active = false
                active = Qt.binding(() => page.controller.currentFlashcard !== undefined)
            }
            sourceComponent: FlashcardWidget {
                objectName: "currentCard"
                flashcard: page.controller.currentFlashcard
                isSentenceMode: page.controller.isSentenceMode
                isInteractive: !page.looping
                showChinese: page.controller.frontShowsChinese()
                ownAudio: false
                onSwipedLeft: page.controller.handleSwipeLeft()
                onSwipedRight: page.controller.handleSwipeRight()
                onTapped: page.controller.toggleCard()
                onTurnedToBack: page.controller.autoPlayOnBackSideIfNeeded()
                onPlayWord: page.controller.playWordAudio()
                onPlayExample: page.controller.playExampleAudio()
            }
        }
    }

    Component {
        id: wideLayout
        Item {
            id: wideRoot
            readonly property Item cardStack: stackItem
            objectName: "flashcardWideLayout"

            RowLayout {
                anchors.centerIn: parent
                width: Math.min(parent.width, Ui.dp(1400)) - 2 * Ui.dp(24)
                height: parent.height - 2 * Ui.dp(24)
                spacing: Ui.dp(32)

                FlashcardSidebar {
                    objectName: "flashcardSidebar"
                    Layout.preferredWidth: Ui.dp(280)
                    Layout.fillHeight: true
                    controller: page.controller
                    onSettingsRequested: page.showBrainwashSettings()
                }
                Flickable {
                    id: centre
                    objectName: "flashcardCentre"
                    Layout.fillWidth: true
                    Layout.fillHeight: true
                    contentHeight: Math.max(height, centreColumn.implicitHeight)
                    clip: true
                    boundsBehavior: Flickable.StopAtBounds
                    interactive: contentHeight > height
                    ColumnLayout {
                        id: centreColumn
                        width: centre.width
                        y: Math.max(0, (centre.height - implicitHeight) / 2)
                        spacing: 0
                        ProgressLine { id: progressLine; Layout.fillWidth: true }
                        Item { implicitHeight: Ui.dp(32) }
                        // 400 high at least, and as high as the column has room
                        // for: the back is not scrolled while the page is empty below.
                        CardStack {
                            id: stackItem
                            Layout.fillWidth: true
                            implicitHeight: cardHeight
                            cardWidth: Ui.dp(360)
                            cardHeight: Math.max(Ui.dp(400), centre.height - progressLine.implicitHeight
                                                 - Ui.dp(32 + 24) - cardHint.implicitHeight)
                        }
                        Item { implicitHeight: Ui.dp(24) }
                        HintPill {
                            id: cardHint
                            objectName: "flashcardCardHint"
                            Layout.alignment: Qt.AlignHCenter
                            icon: "swipe"
                            text: "点击或空格翻转 • 左滑或 ← 不认识 • 右滑或 → 认识"
                        }
                    }
                }
                FlashcardActionPanel {
                    objectName: "flashcardActionPanel"
                    Layout.preferredWidth: Ui.dp(240)
                    Layout.fillHeight: true
                    controller: page.controller
                }
            }
        }
    }

    Component {
        id: narrowLayout
        Item {
            readonly property Item cardStack: narrowStack
            objectName: "flashcardNarrowLayout"

            ColumnLayout {
                anchors { left: parent.left; right: parent.right; top: parent.top; bottom: bar.top }
                anchors.leftMargin: Ui.dp(24)
                anchors.rightMargin: Ui.dp(24)
                spacing: 0
                Item { implicitHeight: Ui.dp(16) }
                ProgressLine { Layout.fillWidth: true }
                Item { implicitHeight: Ui.dp(24) }
                CardStack {
                    id: narrowStack
                    Layout.fillWidth: true
                    Layout.fillHeight: true
                    cardWidth: page.Window.width - Ui.dp(80)
                    cardHeight: height
                }
                Item { implicitHeight: Ui.dp(16) }
                HintPill {
                    objectName: "flashcardHelpHint"
                    Layout.alignment: Qt.AlignHCenter
                    icon: "touch_app"
                    text: "点击或空格翻转 • 左滑或 ← 未掌握 • 右滑或 → 已掌握"
                }
                Item { implicitHeight: Ui.dp(12) }
            }
            FlashcardBottomBar {
                id: bar
                objectName: "flashcardBottomBar"
                anchors { left: parent.left; right: parent.right; bottom: parent.bottom }
                controller: page.controller
                backdrop: page.background
            }
        }
    }
}
