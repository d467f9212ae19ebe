import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Queyan.Framework
import Queyan.Design
import Queyan.Widgets
import Queyan.Vocabulary

// The words of one word book: its header, a search on the server, the word
// cards page by page with pull-to-refresh, pronunciation, the word-query
// sheet (a tap on the word) and quick review (a tap on the card).
Page {
    id: page
    objectName: "wordbookWordsPage"

    readonly property WordbookWordsController controller: Registry.find("WordbookWordsController")
    readonly property bool loading: controller !== null && controller.isLoading
    readonly property bool loadingReview: controller !== null && controller.isLoadingQuickReview
    readonly property int wordCount: controller ? controller.wordList.count : 0
    readonly property bool dark: ThemeService.isDarkMode
    readonly property color mutedText: DesignTokens.tones.textNote
    readonly property color wordBlue: DesignTokens.tones.wordAccent
    // A pull further than this past the top refreshes.
    readonly property real pullDistance: Ui.dp(72)
    property bool pulling: false

    background: AppBackground {}

    function difficultyLabel(text) {
        const t = (text || "").toLowerCase()
        if (t === "easy" || t === "初级") return "初级"
        if (t === "medium" || t === "中级") return "中级"
        if (t === "hard" || t === "高级") return "高级"
        return text
    }
    function difficultyColor(text) {
        const label = difficultyLabel(text)
        return label === "初级" ? FixedColors.green46 : label === "中级" ? FixedColors.orange49 : label === "高级" ? FixedColors.red44 : FixedColors.grey41
    }
    // The button and the cards: the review page opens only when this start found words.
    function startQuickReview(startWordId) {
        if (!controller)
            return
        controller.requestQuickReview(startWordId || "").then(found => {
            if (found === true)
                Navigator.push(Qt.resolvedUrl("QuickReviewPage.qml"))
        })
    }

    header: UnifiedAppBar {
        title: "词书单词"
        leading: MaterialIcon { name: "menu_book"; size: 20; color: "white" }
        onLeadingPressed: Navigator.back()
        actions: [
            UnifiedAppBarButton {
                objectName: "quickReviewButton"
                readonly property bool ready: !page.loading && !page.loadingReview && page.wordCount > 0
                icon: page.loading || page.loadingReview ? "hourglass_empty" : "bolt"
                tooltip: "快速刷词"
                color: ready ? FixedColors.green46 : FixedColors.grey49
                // Also grey it answers: the controller says why nothing starts.
                onPressed: page.startQuickReview("")
            },
            UnifiedAppBarButton {
                objectName: "refreshButton"
                icon: "refresh"
                tooltip: "刷新"
                color: page.loading ? FixedColors.grey49 : undefined
                onPressed: if (!page.loading) page.controller.refresh()
            }
        ]
    }

    PageLoading {
        anchors.fill: parent
        visible: page.loadingReview
        text: "正在加载刷题模式，请稍候..."
    }
    LoadingAnimation {
        anchors.centerIn: parent
        visible: page.loading && page.wordCount === 0 && !page.loadingReview
        size: LoadingSize.Large
        text: "正在加载..."
    }

    // A chip of one colour with white text (the difficulty), or a neutral one.
    component Chip: ChoiceChip {
        property int size: 12
        property bool neutral: false
        property color color: neutral ? DesignTokens.tones.neutralChip : FixedColors.grey41
        horizontalRoom: Ui.dp(14)
        fill: color
        ink: neutral ? AppColor.themeTextColor : FixedColors.white
        textSize: Ui.sp(size)
        textWeight: Font.Normal
    }

    ColumnLayout {
        anchors.fill: parent
        visible: page.controller !== null && !page.loadingReview && !(page.loading && page.wordCount === 0)
        spacing: 0

        // The book's header.
        CardFrame {
            objectName: "wordbookInfoHeader"
            visible: page.controller !== null && page.controller.hasWordbookInfo
            Layout.fillWidth: true
            Layout.leftMargin: Ui.dp(16)
            Layout.rightMargin: Ui.dp(16)
            Layout.topMargin: Ui.dp(12)
            RowLayout {
                width: parent.width
                spacing: Ui.dp(12)
                Rectangle {
                    Layout.preferredWidth: Ui.dp(40)
                    Layout.preferredHeight: Ui.dp(40)
                    radius: Ui.dp(10)
                    color: DesignTokens.withOpacity(DesignTokens.primary, 0.12)
                    MaterialIcon { anchors.centerIn: parent; name: "menu_book"; size: 22; color: DesignTokens.primaryText }
                }
                ColumnLayout {
                    Layout.fillWidth: true
                    spacing: Ui.dp(4)
                    Text {
                        textFormat: Text.PlainText
                        objectName: "wordbookTitle"
                        Layout.fillWidth: true
                        text: page.controller ? page.controller.info.title : ""
                        color: AppColor.themeTextColor
                        font.pixelSize: Ui.sp(16)
                        font.weight: Font.DemiBold
                        elide: Text.ElideRight
                        maximumLineCount: 1
                    }
                    RowLayout {
                        spacing: Ui.dp(8)
                        Text {
                            textFormat: Text.PlainText
                            text: (page.controller ? page.controller.info.wordCount : 0) + "个单词"
                            color: page.mutedText
                            font.pixelSize: Ui.sp(13)
                        }
                        Chip {
                            readonly property string level: page.controller ? page.controller.info.difficulty : ""
                            text: page.difficultyLabel(level)
                            size: 10
                            color: page.difficultyColor(level)
                        }
                    }
                }
            }
        }

        UnifiedSearchBar {
            objectName: "wordSearchBar"
            Layout.fillWidth: true
            initialText: page.controller ? page.controller.searchKeyword : ""
            hintText: "搜索单词..."
            showSearchButton: false
            showRefreshButton: false
            onChanged: text => page.controller.searchWords(text)
            onClear: page.controller.clearSearch()
        }

        Item {
            Layout.fillWidth: true
            Layout.fillHeight: true
            visible: page.wordCount > 0

            // The pull-to-refresh mark, over the top of the list.
            Item {
                objectName: "pullRefreshIndicator"
                z: 1
                anchors.horizontalCenter: parent.horizontalCenter
                y: Ui.dp(8)
                width: Ui.dp(36)
                height: Ui.dp(36)
                visible: page.pulling || list.pulledBy > 0
                opacity: page.pulling ? 1 : Math.min(1, list.pulledBy / page.pullDistance)
                Rectangle {
                    anchors.fill: parent
                    radius: width / 2
                    color: AppColor.themeCardColor
                    border.width: 1
                    border.color: AppColor.themeBorderColor
                }
                ProgressRing {
                    anchors.centerIn: parent
                    width: Ui.dp(20)
                    height: Ui.dp(20)
                    strokeWidth: Ui.dp(2)
                }
            }

            ListView {
                id: list
                objectName: "wordList"
                anchors.fill: parent
                clip: true
                leftMargin: Ui.dp(16); rightMargin: Ui.dp(16); topMargin: Ui.dp(8); bottomMargin: Ui.dp(16)
                spacing: Ui.dp(12)
                boundsBehavior: Flickable.DragOverBounds
                model: page.controller ? page.controller.wordList : null
                readonly property real pulledBy: Math.max(0, -(contentY - originY + topMargin))
                onContentYChanged: if (page.controller && contentHeight > 0)
                                       page.controller.onScrolled(contentY - originY, Math.max(0, contentHeight - height))
                onDragEnded: if (pulledBy >= page.pullDistance && !page.loading) page.refreshFromPull()
                delegate: Rectangle {
                    id: card
                    required property int index
                    required property var modelData
                    readonly property bool playing: page.controller.isPlaying && page.controller.currentPlayingId === modelData.wordId
                    readonly property bool hasExample: modelData.examples !== ""
                    objectName: "wordCard" + index
                    width: ListView.view.width - Ui.dp(32)
                    implicitHeight: cardColumn.implicitHeight + Ui.dp(28)
                    radius: Ui.dp(14)
                    color: AppColor.themeCardColor
                    border.width: 1
                    border.color: AppColor.themeBorderColor

                    // Anywhere but the word and the play buttons: quick review from this word.
                    TapArea {
                        objectName: "wordCardTap" + card.index
                        anchors.fill: parent
                        ringRadius: card.radius
                        onTapped: page.startQuickReview(card.modelData.wordId)
                    }

                    ColumnLayout {
                        id: cardColumn
                        anchors { left: parent.left; right: parent.right; top: parent.top; margins: Ui.dp(14) }
                        spacing: Ui.dp(8)

                        RowLayout {
                            Layout.fillWidth: true
                            spacing: Ui.dp(8)
                            Text {
                                textFormat: Text.PlainText
                                id: wordText
                                objectName: "wordText" + card.index
                                // Only the word itself opens the dictionary; beside it the card reviews.
                                Layout.maximumWidth: card.width - Ui.dp(28 + 44)
                                text: card.modelData.word
                                color: page.wordBlue
                                font.pixelSize: Ui.sp(18)
                                font.weight: Font.DemiBold
                                font.underline: true
                                wrapMode: Text.Wrap
                                TapArea {
                                    id: wordTap
                                    objectName: "wordTap" + card.index
                                    anchors.fill: parent
                                    onTapped: page.controller.openDictionary(card.modelData.word)
                                }
                                AppToolTip {
                                    visible: wordTap.containsMouse || wordTap.activeFocus
                                    text: "点击查看词典，点击卡片进入快速刷题"
                                }
                            }
                            Item { Layout.fillWidth: true }
                            // At rest a light disc; while the word plays a blue one with a stop mark.
                            Rectangle {
                                objectName: "speak" + card.index
                                Layout.preferredWidth: Ui.dp(36)
                                Layout.preferredHeight: Ui.dp(36)
                                radius: width / 2
                                color: card.playing ? FixedColors.blue42 : DesignTokens.withOpacity(FixedColors.blue59, page.dark ? 0.25 : 0.15)
                                MaterialIcon {
                                    anchors.centerIn: parent
                                    name: card.playing ? "stop" : "volume_up"
                                    size: 20
                                    color: card.playing ? "white" : page.wordBlue
                                }
                                TapArea {
                                    anchors.fill: parent
                                    ringRadius: parent.radius
                                    onTapped: page.controller.speakWord(card.modelData.wordId, card.modelData.word)
                                }
                            }
                        }

                        Text {
                            textFormat: Text.PlainText
                            Layout.fillWidth: true
                            visible: card.modelData.translation !== ""
                            text: card.modelData.translation
                            color: page.mutedText
                            font.pixelSize: Ui.sp(16)
                            wrapMode: Text.Wrap
                        }

                        Flow {
                            Layout.fillWidth: true
                            visible: card.modelData.partOfSpeech !== "" || card.modelData.difficulty !== ""
                            spacing: Ui.dp(6)
                            Chip {
                                objectName: "partOfSpeechChip" + card.index
                                visible: card.modelData.partOfSpeech !== ""
                                neutral: true
                                text: card.modelData.partOfSpeech
                            }
                            Chip {
                                visible: card.modelData.difficulty !== ""
                                text: page.difficultyLabel(card.modelData.difficulty)
                                color: page.difficultyColor(card.modelData.difficulty)
                            }
                        }

                        Rectangle {
                            objectName: "exampleBox" + card.index
                            Layout.fillWidth: true
                            visible: card.hasExample
                            implicitHeight: exampleColumn.implicitHeight + Ui.dp(20)
                            radius: Ui.dp(10)
                            color: DesignTokens.withOpacity(DesignTokens.primary, page.dark ? 0.16 : 0.07)
                            ColumnLayout {
                                id: exampleColumn
                                anchors { left: parent.left; right: parent.right; top: parent.top; margins: Ui.dp(10) }
                                spacing: Ui.dp(4)
                                RowLayout {
                                    Layout.fillWidth: true
                                    Text {
                                        textFormat: Text.PlainText
                                        Layout.fillWidth: true
                                        text: "例句"
                                        color: AppColor.themeTextColor
                                        font.pixelSize: Ui.sp(12)
                                        font.weight: Font.DemiBold
                                    }
                                    AudioPlayButton {
                                        objectName: "speakExample" + card.index
                                        size: Ui.dp(28)
                                        icon: "volume_up"
                                        onTapped: page.controller.speakExample(card.modelData.examples)
                                    }
                                }
                                Text {
                                    textFormat: Text.PlainText
                                    Layout.fillWidth: true
                                    text: card.modelData.examples
                                    color: AppColor.themeTextColor
                                    font.pixelSize: Ui.sp(14)
                                    wrapMode: Text.Wrap
                                }
                                Text {
                                    textFormat: Text.PlainText
                                    Layout.fillWidth: true
                                    visible: card.modelData.exampleTranslation !== ""
                                    text: card.modelData.exampleTranslation
                                    color: page.mutedText
                                    font.pixelSize: Ui.sp(13)
                                    font.italic: true
                                    wrapMode: Text.Wrap
                                }
                            }
                        }

                        Flow {
                            objectName: "tags" + card.index
                            Layout.fillWidth: true
                            visible: card.modelData.tags.length > 0
                            spacing: Ui.dp(6)
                            Repeater {
                                model: card.modelData.tags
                                Chip {
                                    required property string modelData
                                    neutral: true
                                    size: 11
                                    text: modelData
                                }
                            }
                        }
                    }
                }
                footer: Item {
                    width: list.width - Ui.dp(32)
                    height: page.controller && page.controller.isLoadingMore ? Ui.dp(56) : 0
                    LoadingAnimation {
                        anchors.centerIn: parent
                        visible: parent.height > 0
                        size: LoadingSize.Small
                        text: "正在加载更多..."
                    }
                }
            }
        }

        Item {
            objectName: "wordsEmptyState"
            visible: page.wordCount === 0 && !page.loading
            Layout.fillWidth: true
            Layout.fillHeight: true
            Column {
                anchors.centerIn: parent
                spacing: Ui.dp(8)
                MaterialIcon { anchors.horizontalCenter: parent.horizontalCenter; name: "library_books"; size: 64; color: page.mutedText }
                Text { textFormat: Text.PlainText; anchors.horizontalCenter: parent.horizontalCenter; text: "暂无单词"; color: AppColor.themeTextColor; font.pixelSize: Ui.sp(18); font.bold: true }
                Text { textFormat: Text.PlainText; anchors.horizontalCenter: parent.horizontalCenter; text: "该词书暂时没有单词"; color: page.mutedText; font.pixelSize: Ui.sp(14) }
            }
        }
    }

    // Refreshes, the mark showing until the list has its page 1 again.
    function refreshFromPull() {
        pulling = true
        controller.refreshFromPull().then(() => page.pulling = false)
    }
}
