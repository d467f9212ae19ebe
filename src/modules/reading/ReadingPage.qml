import QtQuick
import QtQuick.Controls
import Queyan.Framework
import Queyan.Platform
import Queyan.Design
import Queyan.Widgets
import Queyan.Reading

// The reading tab: search, the content-type and difficulty chips and the
// article cards, with placeholder cards while the first page loads, an
// empty state, and "加载更多" while more may follow. One list (a two-column
// grid on tablets) whose header holds the search and the chips, so cards
// are made as they scroll in; 200 px before its end the next page comes.
// Everything it shows is the permanent controller's, so the list, filters,
// search and scroll position outlast a tab switch.
Page {
    id: page
    objectName: "readingPage"

    readonly property ReadingController controller: Registry.find("ReadingController")
    readonly property bool isTablet: ScreenUtils.isTablet
    readonly property real sidePadding: Ui.dp(isTablet ? 32 : 16)
    // The column the content stands in: at most 900 wide on large screens, centred.
    readonly property real boxWidth: ScreenUtils.isLargeScreen ? Math.min(width, Ui.dp(900)) : width
    readonly property real columnWidth: Math.max(0, boxWidth - 2 * sidePadding)
    readonly property bool loading: controller !== null && controller.loading
    readonly property int articleCount: controller ? controller.articles.count : 0
    readonly property Flickable scrolled: view.item
    // Room after the last card: the home's bottom bar stands over the page's foot.
    readonly property real endRoom: Ui.dp(isTablet ? 120 : 100)

    readonly property var categoryChips: [
        { label: "全部", icon: "library_books", value: 0 },
        { label: "文化", icon: "museum", value: 3 },
        { label: "故事", icon: "book", value: 2 },
        { label: "生活", icon: "local_florist", value: 4 }
    ]
    readonly property var difficultyChips: [
        { label: "全部", icon: "check", value: 0 },
        { label: "初级", icon: "star_border", value: 1 },
        { label: "中级", icon: "star_half", value: 2 },
        { label: "高级", icon: "star", value: 3 }
    ]

    background: null
    Keys.forwardTo: [scroller]

    function reportScroll(flickable) {
        if (!controller)
            return
        const first = flickable.originY - flickable.topMargin
        const last = flickable.originY + flickable.contentHeight + flickable.bottomMargin - flickable.height
        controller.scrolled(flickable.contentY - first, Math.max(0, last - first))
    }

    UnifiedAppBar {
        id: appBar
        objectName: "readingAppBar"
        width: parent.width
        title: "俄语阅读"
        hideBackButton: true
        leading: MaterialIcon { name: "menu"; size: 20; color: "white" }
        onLeadingPressed: {}
        actions: [
            UnifiedAppBarButton {
                objectName: "readingRefreshButton"
                icon: "refresh"
                tooltip: "刷新文章"
                onPressed: if (page.controller) page.controller.refreshArticles()
            }
        ]
    }

    KeyScroller {
        id: scroller
        flickable: page.scrolled
    }

    Loader {
        id: view
        anchors.top: appBar.bottom
        anchors.topMargin: Ui.dp(8)
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        sourceComponent: page.isTablet ? gridLayout : listLayout
    }

    // Search, chips, and in place of the cards the placeholders or the empty state.
    Component {
        id: headerPart

        Column {
            width: page.columnWidth
            spacing: 0

            ReadingSearchBarWidget {
                width: parent.width
                horizontalMargin: 0
                searchQuery: page.controller ? page.controller.searchQuery : ""
                onChanged: text => { if (page.controller) page.controller.searchArticles(text) }
                onClear: if (page.controller) page.controller.clearSearch()
            }
            Item { width: 1; height: Ui.dp(page.isTablet ? 24 : 16) - Ui.dp(12) }
            ReadingFilterPanel {
                objectName: "categoryPanel"
                width: parent.width
                title: "内容类型"
                chipPrefix: "categoryChip_"
                chips: page.categoryChips
                isTablet: page.isTablet
                selected: page.controller ? page.controller.selectedCategory : 0
                onChosen: value => { if (page.controller) page.controller.changeCategory(value) }
            }
            Item { width: 1; height: Ui.dp(page.isTablet ? 16 : 12) }
            ReadingFilterPanel {
                objectName: "difficultyPanel"
                width: parent.width
                title: "难度等级"
                chipPrefix: "difficultyChip_"
                chips: page.difficultyChips
                isTablet: page.isTablet
                selected: page.controller ? page.controller.selectedDifficulty : 0
                onChosen: value => { if (page.controller) page.controller.changeDifficulty(value) }
            }
            Item { width: 1; height: Ui.dp(page.isTablet ? 24 : 16) }

            Grid {
                id: placeholders
                objectName: "articlePlaceholders"
                visible: page.loading
                width: parent.width
                columns: page.isTablet ? 2 : 1
                spacing: Ui.dp(12)
                bottomPadding: Ui.dp(12)
                Repeater {
                    model: page.loading ? (page.isTablet ? 8 : 6) : 0
                    delegate: ArticlePlaceholderCard {
                        width: (placeholders.width - (placeholders.columns - 1) * placeholders.spacing) / placeholders.columns
                        height: page.isTablet ? width / 1.6 : implicitHeight
                        lineWidth: page.width * 0.7
                    }
                }
            }

            Column {
                objectName: "articleEmptyState"
                visible: !page.loading && page.articleCount === 0
                width: parent.width
                topPadding: Ui.dp(48)
                bottomPadding: Ui.dp(48)
                spacing: Ui.dp(12)
                MaterialIcon {
                    anchors.horizontalCenter: parent.horizontalCenter
                    name: "search_off"
                    size: page.isTablet ? 64 : 48
                    color: DesignTokens.readable(FixedColors.grey82, DesignTokens.tones.scaffold, 3)
                }
                Label {
                    anchors.horizontalCenter: parent.horizontalCenter
                    textFormat: Text.PlainText
                    text: "没有找到相关文章"
                    font.pixelSize: Ui.sp(page.isTablet ? 16 : 14)
                    // The pale grey-violet, deepened where it would not read.
                    color: DesignTokens.readable(FixedColors.grey82, DesignTokens.tones.scaffold, 4.5)
                }
            }
        }
    }

    Component {
        id: footerPart
        ArticleListFooter {
            width: page.columnWidth
            hasMore: page.controller !== null && page.controller.hasMore && !page.loading
            isLoadingMore: page.controller !== null && page.controller.isLoadingMore
            onLoadMore: if (page.controller) page.controller.requestMore()
        }
    }

    Component {
        id: listLayout

        ListView {
            id: list
            objectName: "readingList"
            clip: true
            boundsBehavior: Flickable.StopAtBounds
            activeFocusOnTab: false
            bottomMargin: page.endRoom
            spacing: Ui.dp(12)
            model: page.controller ? page.controller.articles : null
            ScrollBar.vertical: ScrollBar {}
            onContentYChanged: page.reportScroll(list)

            header: Item {
                width: list.width
                height: headerLoader.implicitHeight
                Loader {
                    id: headerLoader
                    x: (list.width - page.columnWidth) / 2
                    sourceComponent: headerPart
                }
            }
            delegate: Item {
                id: row
                required property var modelData
                width: list.width
                height: listCard.implicitHeight
                OptimizedArticleCard {
                    id: listCard
                    x: (row.width - width) / 2
                    width: page.columnWidth
                    height: implicitHeight
                    article: row.modelData
                    onTapped: if (page.controller) page.controller.selectArticle(row.modelData)
                }
            }
            footer: Item {
                width: list.width
                height: listFooter.implicitHeight
                Loader {
                    id: listFooter
                    x: (list.width - page.columnWidth) / 2
                    sourceComponent: footerPart
                }
            }
        }
    }

    Component {
        id: gridLayout

        GridView {
            id: grid
            readonly property real gap: Ui.dp(20)

            objectName: "readingGrid"
            clip: true
            boundsBehavior: Flickable.StopAtBounds
            activeFocusOnTab: false
            leftMargin: (width - page.columnWidth) / 2
            rightMargin: leftMargin - gap
            bottomMargin: page.endRoom
            cellWidth: (page.columnWidth + gap) / 2
            cellHeight: (cellWidth - gap) / 0.68 + gap
            model: page.controller ? page.controller.articles : null
            ScrollBar.vertical: ScrollBar {}
            onContentYChanged: page.reportScroll(grid)

            header: Loader {
                sourceComponent: headerPart
            }
            delegate: Item {
                id: cell
                required property var modelData
                width: grid.cellWidth
                height: grid.cellHeight
                OptimizedArticleCard {
                    width: cell.width - grid.gap
                    height: cell.height - grid.gap
                    isTablet: true
                    article: cell.modelData
                    onTapped: if (page.controller) page.controller.selectArticle(cell.modelData)
                }
            }
            footer: Loader {
                sourceComponent: footerPart
            }
        }
    }
}
