import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Queyan.Framework
import Queyan.Design
import Queyan.Widgets
import Queyan.Vocabulary

// The words of one word book: its header, a search on the server, the word
// cards page by page, pronunciation, the word-query sheet and quick review.
Page {
    id: page
    objectName: "wordbookWordsPage"

    readonly property WordbookWordsController controller: Registry.find("WordbookWordsController")
    readonly property bool loading: controller !== null && controller.isLoading
    readonly property int wordCount: controller ? controller.wordList.count : 0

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
        return label === "初级" ? "#4CAF50" : label === "中级" ? "#FF9800" : label === "高级" ? "#F44336" : "#9E9E9E"
    }
    // The review page opens only when this start found words.
    function startQuickReview(startWordId) {
        controller.quickReview(startWordId || "").then(found => {
            if (found === true)
                Navigator.push(Qt.resolvedUrl("QuickReviewPage.qml"))
        })
    }

    header: UnifiedAppBar {
        title: "词书单词"
        leading: MaterialIcon { name: "menu_book"; size: 20; color: "white" }
        onLeadingPressed: Navigator.back()
        actions: [
            UnifiedAppBarButton { objectName: "quickReviewButton"; icon: "bolt"; tooltip: "快速刷词"
                enabled: !page.loading; onPressed: page.startQuickReview("") },
            UnifiedAppBarButton { objectName: "refreshButton"; icon: "refresh"; tooltip: "刷新"
                enabled: !page.loading; onPressed: page.controller.refresh() }
        ]
    }

    PageLoading {
        anchors.fill: parent
        visible: page.controller !== null && page.controller.isLoadingQuickReview
        text: "正在加载刷题模式，请稍候..."
    }
    LoadingAnimation {
        anchors.centerIn: parent
        visible: page.loading && page.wordCount === 0 && !(page.controller && page.controller.isLoadingQuickReview)
        size: LoadingSize.Large
        text: "正在加载..."
    }

    ColumnLayout {
        anchors.fill: parent
        visible: page.controller !== null && !page.controller.isLoadingQuickReview && !(page.loading && page.wordCount === 0)
        spacing: 0

        // The book's header.
        Rectangle {
            objectName: "wordbookInfoHeader"
            visible: page.controller !== null && page.controller.hasWordbookInfo
            Layout.fillWidth: true
            Layout.margins: Ui.dp(16)
            implicitHeight: headerColumn.implicitHeight + Ui.dp(32)
            radius: Ui.dp(16)
            gradient: Gradient {
                orientation: Gradient.Horizontal
                GradientStop { position: 0; color: DesignTokens.primary }
                GradientStop { position: 1; color: Qt.lighter(DesignTokens.primary, 1.3) }
            }
            ColumnLayout {
                id: headerColumn
                anchors { fill: parent; margins: Ui.dp(16) }
                spacing: Ui.dp(8)
                Text { Layout.fillWidth: true; text: page.controller ? page.controller.info.title : ""; color: "white"
                       font.pixelSize: Ui.sp(20); font.bold: true; elide: Text.ElideRight }
                RowLayout {
                    spacing: Ui.dp(8)
                    Text { text: (page.controller ? page.controller.info.wordCount : 0) + " 个单词"; color: "white"; font.pixelSize: Ui.sp(13) }
                    Rectangle {
                        readonly property string level: page.controller ? page.controller.info.difficulty : ""
                        visible: level !== ""
                        radius: height / 2; color: page.difficultyColor(level)
                        implicitWidth: levelText.implicitWidth + Ui.dp(16); implicitHeight: Ui.dp(22)
                        Text { id: levelText; anchors.centerIn: parent; text: page.difficultyLabel(parent.level); color: "white"; font.pixelSize: Ui.sp(12) }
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

        ListView {
            id: list
            objectName: "wordList"
            Layout.fillWidth: true
            Layout.fillHeight: true
            visible: page.wordCount > 0
            clip: true
            leftMargin: Ui.dp(16); rightMargin: Ui.dp(16); topMargin: Ui.dp(8); bottomMargin: Ui.dp(16)
            spacing: Ui.dp(10)
            model: page.controller ? page.controller.wordList : null
            onContentYChanged: if (page.controller && contentHeight > 0)
                                   page.controller.onScrolled(contentY - originY, Math.max(0, contentHeight - height))
            onAtYBeginningChanged: {}
            delegate: Rectangle {
                id: card
                required property int index
                required property var modelData
                readonly property bool playing: page.controller.isPlaying && page.controller.currentPlayingId === modelData.wordId
                objectName: "wordCard" + index
                width: ListView.view.width - Ui.dp(32)
                implicitHeight: cardColumn.implicitHeight + Ui.dp(24)
                radius: Ui.dp(14)
                color: AppColor.themeCardColor
                border.width: 1
                border.color: AppColor.themeBorderColor
                TapArea { anchors.fill: parent; ringRadius: card.radius; onTapped: page.controller.openDictionary(card.modelData.word) }
                ColumnLayout {
                    id: cardColumn
                    anchors { fill: parent; margins: Ui.dp(12) }
                    spacing: Ui.dp(6)
                    RowLayout {
                        Layout.fillWidth: true
                        spacing: Ui.dp(8)
                        Text { text: card.modelData.word; color: AppColor.themeTextColor; font.pixelSize: Ui.sp(18); font.bold: true }
                        Rectangle {
                            visible: card.modelData.difficulty !== ""
                            radius: height / 2; color: page.difficultyColor(card.modelData.difficulty)
                            implicitWidth: chip.implicitWidth + Ui.dp(12); implicitHeight: Ui.dp(20)
                            Text { id: chip; anchors.centerIn: parent; text: page.difficultyLabel(card.modelData.difficulty); color: "white"; font.pixelSize: Ui.sp(11) }
                        }
                        Item { Layout.fillWidth: true }
                        UnifiedAppBarButton { objectName: "reviewFrom" + card.index; icon: "bolt"; tooltip: "从这里刷词"
                            onPressed: page.startQuickReview(card.modelData.wordId) }
                        UnifiedAppBarButton { objectName: "speak" + card.index; icon: card.playing ? "stop" : "volume_up"; tooltip: "播放发音"
                            onPressed: page.controller.speakWord(card.modelData.wordId, card.modelData.word) }
                    }
                    Text { Layout.fillWidth: true; text: card.modelData.translation; color: AppColor.themeSecondaryTextColor
                           font.pixelSize: Ui.sp(14); wrapMode: Text.Wrap }
                    RowLayout {
                        visible: card.modelData.examples !== ""
                        Layout.fillWidth: true
                        Text { Layout.fillWidth: true; text: card.modelData.examples; color: AppColor.themeTextColor
                               font.pixelSize: Ui.sp(13); font.italic: true; wrapMode: Text.Wrap }
                        UnifiedAppBarButton { icon: "record_voice_over"; tooltip: "播放例句"
                            onPressed: page.controller.speakExample(card.modelData.examples) }
                    }
                }
            }
            footer: Item {
                width: list.width - Ui.dp(32)
                height: page.controller && page.controller.isLoadingMore ? Ui.dp(56) : 0
                LoadingAnimation { anchors.centerIn: parent; visible: parent.height > 0; size: LoadingSize.Small; text: "正在加载更多..." }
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
                MaterialIcon { anchors.horizontalCenter: parent.horizontalCenter; name: "menu_book"; size: 64; color: AppColor.themeSecondaryTextColor }
                Text { anchors.horizontalCenter: parent.horizontalCenter; text: "暂无单词"; color: AppColor.themeTextColor; font.pixelSize: Ui.sp(18); font.bold: true }
                Text { anchors.horizontalCenter: parent.horizontalCenter; text: "该词书暂时没有单词"; color: AppColor.themeSecondaryTextColor; font.pixelSize: Ui.sp(14) }
            }
        }
    }
}
