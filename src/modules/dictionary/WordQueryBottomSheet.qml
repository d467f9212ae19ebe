pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Queyan.Framework
import Queyan.Design
import Queyan.Widgets
import Queyan.Domain.Dictionary
import Queyan.Dictionary

// The sheet of one looked-up word (WordQueryBottomSheetManager), over the
// dictionary's own controller: a look-up, its entry with the dictionary's
// actions, the matches of a search, or why there is none. A word tapped in
// the entry is looked up in the same sheet.
Item {
    id: sheet
    objectName: "wordQuerySheet"

    property string word
    readonly property bool dark: ThemeService.isDarkMode
    readonly property color firstLine: DesignTokens.tones.textSecondary
    readonly property color secondLine: DesignTokens.tones.textMuted

    WordQuerySheetState {
        id: lookup
        objectName: "wordQueryState"
        word: sheet.word
    }
    readonly property DictionaryController controller: lookup.controller
    Component.onCompleted: lookup.start()

    // A centred icon (or the loading animation) over two lines.
    component CentredView: Column {
        property string icon
        property color iconColor
        property bool loading: false
        property string loadingText: "正在查询单词..."
        property string title
        property string hint
        property color titleColor: sheet.firstLine
        property color hintColor: sheet.secondLine

        anchors.centerIn: parent
        width: parent.width - Ui.dp(48)
        spacing: Ui.dp(12)

        LoadingAnimation {
            anchors.horizontalCenter: parent.horizontalCenter
            visible: parent.loading
            type: LoadingType.Gif
            size: LoadingSize.Large
            text: parent.loadingText
        }
        MaterialIcon {
            anchors.horizontalCenter: parent.horizontalCenter
            visible: !parent.loading
            name: parent.icon
            size: 64
            color: parent.iconColor
        }
        Text {
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            textFormat: Text.PlainText
            text: parent.title
            color: parent.titleColor
            font.pixelSize: Ui.sp(16)
            font.weight: Font.Medium
        }
        Text {
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            textFormat: Text.PlainText
            text: parent.hint
            color: parent.hintColor
            font.pixelSize: Ui.sp(14)
        }
    }

    Rectangle {
        id: panel
        anchors.fill: parent
        radius: Ui.dp(32)
        color: DesignTokens.tones.sheet

        // Square lower corners.
        Rectangle {
            anchors { left: parent.left; right: parent.right; bottom: parent.bottom }
            height: parent.radius
            color: parent.color
        }

        Rectangle {
            id: handle
            anchors.horizontalCenter: parent.horizontalCenter
            y: Ui.dp(8)
            width: Ui.dp(40)
            height: Ui.dp(4)
            radius: Ui.dp(2)
            color: Qt.rgba(0.5, 0.5, 0.5, 0.3)
        }

        Item {
            id: content
            anchors { fill: parent; topMargin: handle.y + handle.height + Ui.dp(8) }

            CentredView {
                objectName: "wordQueryInitializing"
                visible: lookup.view === "initializing"
                loading: true
                loadingText: "正在初始化..."
            }
            CentredView {
                objectName: "wordQueryInitial"
                visible: lookup.view === "initial"
                icon: "search"
                iconColor: DesignTokens.readable(DesignTokens.primary, AppColor.themeCardColor, 3)
                title: "点击单词进行查询"
                hint: "支持俄语单词和中文翻译查询"
            }
            CentredView {
                objectName: "wordQueryQuerying"
                visible: lookup.view === "querying"
                loading: true
                title: "正在查询: " + lookup.shownWord
                hint: "请稍候..."
                titleColor: DesignTokens.tones.textSubtle
                hintColor: DesignTokens.tones.hint
            }
            CentredView {
                objectName: "wordQueryNoResult"
                visible: lookup.view === "noResult"
                icon: "search_off"
                iconColor: DesignTokens.tones.textFaint
                title: "未找到相关结果"
                hint: "请尝试其他查询词"
            }
            CentredView {
                objectName: "wordQueryFailure"
                visible: lookup.view === "failure"
                icon: "search_off"
                iconColor: DesignTokens.tones.textFaint
                title: lookup.message
                hint: "请检查网络或尝试其他查询词"
            }
            CentredView {
                objectName: "wordQueryInvalid"
                visible: lookup.view === "invalid"
                icon: "info"
                iconColor: DesignTokens.tones.textFaint
                title: lookup.message
                hint: "请尝试其他查询词"
            }

            SearchResultsListWidget {
                objectName: "wordQueryMatches"
                anchors.fill: parent
                visible: lookup.view === "matches"
                results: sheet.controller ? sheet.controller.searchResults : null
                searchQuery: sheet.controller ? sheet.controller.searchQuery : ""
                onResultSelected: item => sheet.controller.openResult(item)
            }

            // The entry is the dictionary's own: its favourite and copy
            // actions, case relations and morphology work here as on the tab.
            DictionaryResultWidget {
                // Each binding reads the controller it then uses: one that has
                // not yet heard of a change would find it gone.
                readonly property DictionaryController entry: lookup.view === "result" ? sheet.controller : null
                readonly property bool shown: entry !== null
                objectName: "wordQueryResult"
                anchors.fill: parent
                visible: shown
                dictionaryData: entry ? entry.dictionaryData : undefined
                isFavorited: entry ? entry.isFavorited : false
                isCheckingFavorite: entry ? entry.isCheckingFavorite : false
                isTogglingFavorite: false
                morphologyAnalysis: entry ? entry.morphologyAnalysis : undefined
                rootAspectAnalysis: entry ? entry.rootAspectAnalysis : undefined
                caseRelations: entry ? entry.caseRelations : []
                caseRelationsLoading: entry ? entry.isLoadingCaseRelation : false
                onFavoriteToggle: if (sheet.controller) sheet.controller.favorite()
                onCopyAll: if (sheet.controller) sheet.controller.copyAll()
                onWordTap: word => lookup.onWordTap(word)
            }
        }
    }
}
