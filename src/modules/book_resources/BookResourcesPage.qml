import QtQuick
import QtQuick.Controls
import Queyan.Framework
import Queyan.Design
import Queyan.Platform
import Queyan.Widgets
import Queyan.BookResources

// The e-book library: the search field, the category chips (a side column
// when the page is wide) and the grid of book cards, 3, 5 or 6 across by the
// screen, the next page asked for 200 px before the end. Pulling down (or
// F5) refreshes. Tab reaches the search field, the chips and the cards.
Page {
    id: page

    readonly property BookResourcesController controller: Registry.find("BookResourcesController")
    readonly property var resources: controller ? controller.resources : null
    readonly property bool wide: (width > 700 && width > height) || ScreenUtils.isDesktop
    readonly property int columns: ScreenUtils.isDesktop ? 6 : ScreenUtils.isTablet ? 5 : 3
    readonly property var chipNames: ["全部"].concat(controller ? controller.categories : [])

    objectName: "bookResourcesPage"
    background: null
    header: UnifiedAppBar {
        title: "图书资源"
        leading: MaterialIcon { name: "library_books"; size: 18; color: "white" }
        actions: [
            UnifiedAppBarButton {
                objectName: "bookResourcesRefresh"
                icon: "refresh"
                tooltip: "刷新"
                onPressed: if (page.controller) page.controller.refreshResources()
            }
        ]
    }
    Keys.forwardTo: [scroller]

    AppBackground { anchors.fill: parent }

    Component {
        id: search
        UnifiedSearchBar {
            objectName: "bookResourcesSearch"
            initialText: page.controller ? page.controller.searchKeyword : ""
            hintText: "搜索书名、作者、描述..."
            horizontalMargin: Ui.dp(16)
            onChanged: text => { if (page.controller) page.controller.searchFromField(text) }
            onClear: if (page.controller) page.controller.clearFilter()
        }
    }

    Component {
        id: chipHeader
        Row {
            spacing: Ui.dp(6)
            Rectangle {
                width: Ui.dp(24)
                height: width
                radius: Ui.dp(6)
                color: DesignTokens.withOpacity(DesignTokens.primary, 0.12)
                MaterialIcon {
                    anchors.centerIn: parent
                    name: "filter_list"
                    size: Ui.dp(16)
                    color: DesignTokens.primary
                }
            }
            Text {
                anchors.verticalCenter: parent.verticalCenter
                text: "分类筛选"
                textFormat: Text.PlainText
                color: DesignTokens.tones.text
                font.pixelSize: Ui.sp(14)
                font.bold: true
            }
        }
    }

    Item {
        id: body
        anchors.fill: parent

        Column {
            id: side
            visible: page.wide
            width: page.wide ? Ui.dp(280) : 0
            height: parent.height
            spacing: Ui.dp(8)
            Loader { width: parent.width; sourceComponent: search; active: page.wide }
            Loader { x: Ui.dp(16); sourceComponent: chipHeader; active: page.wide && page.chipNames.length > 1 }
            ListView {
                objectName: "bookCategoryList"
                width: parent.width
                height: side.height - y
                clip: true
                spacing: Ui.dp(6)
                model: page.wide ? page.chipNames : []
                delegate: BookResourceCategoryChip {
                    required property string modelData
                    x: Ui.dp(16)
                    width: ListView.view.width - Ui.dp(32)
                    name: modelData
                    selected: page.controller !== null
                              && (modelData === "全部" ? page.controller.selectedCategory === ""
                                                       : page.controller.selectedCategory === modelData)
                    onActivated: if (page.controller) page.controller.filterByCategory(modelData === "全部" ? "" : modelData)
                }
            }
        }
        Rectangle {
            id: divider
            visible: page.wide
            x: side.width
            width: page.wide ? 1 : 0
            height: parent.height
            color: DesignTokens.themeBorderColor
        }

        Column {
            id: top
            visible: !page.wide
            x: divider.x + divider.width
            width: parent.width - x
            Loader { width: parent.width; sourceComponent: search; active: !page.wide }
            Item {
                visible: !page.wide && page.chipNames.length > 1
                width: parent.width
                height: visible ? chipColumn.implicitHeight + Ui.dp(16) : 0
                Column {
                    id: chipColumn
                    x: Ui.dp(16)
                    y: Ui.dp(4)
                    width: parent.width - Ui.dp(32)
                    spacing: Ui.dp(8)
                    Loader { sourceComponent: chipHeader }
                    ListView {
                        objectName: "bookCategoryChips"
                        width: parent.width
                        height: Ui.dp(40)
                        orientation: ListView.Horizontal
                        spacing: Ui.dp(8)
                        clip: true
                        model: page.wide ? [] : page.chipNames
                        delegate: BookResourceCategoryChip {
                            required property string modelData
                            name: modelData
                            selected: page.controller !== null
                                      && (modelData === "全部" ? page.controller.selectedCategory === ""
                                                               : page.controller.selectedCategory === modelData)
                            onActivated: if (page.controller) page.controller.filterByCategory(modelData === "全部" ? "" : modelData)
                        }
                    }
                }
            }
        }

        Item {
            id: content
            x: divider.x + divider.width
            y: page.wide ? 0 : top.height
            width: parent.width - x
            height: parent.height - y

            LoadingAnimation {
                anchors.centerIn: parent
                visible: page.controller !== null && page.controller.isLoading && page.resources.count === 0
                type: LoadingType.Gif
                size: LoadingSize.Large
                text: "正在加载精彩内容..."
            }

            Column {
                objectName: "bookResourcesEmpty"
                anchors.centerIn: parent
                visible: page.resources !== null && page.resources.count === 0
                         && !(page.controller && page.controller.isLoading)
                spacing: Ui.dp(10)
                Rectangle {
                    anchors.horizontalCenter: parent.horizontalCenter
                    width: Ui.dp(80)
                    height: width
                    radius: width / 2
                    color: DesignTokens.withOpacity(DesignTokens.primary, 0.12)
                    MaterialIcon {
                        anchors.centerIn: parent
                        name: "library_books"
                        size: Ui.dp(40)
                        color: DesignTokens.primary
                    }
                }
                Text {
                    anchors.horizontalCenter: parent.horizontalCenter
                    text: "暂无图书资源"
                    textFormat: Text.PlainText
                    color: DesignTokens.tones.text
                    font.pixelSize: Ui.sp(16)
                    font.bold: true
                }
                Text {
                    anchors.horizontalCenter: parent.horizontalCenter
                    text: "请登录后再试或调整筛选条件"
                    textFormat: Text.PlainText
                    color: DesignTokens.tones.textMuted
                    font.pixelSize: Ui.sp(13)
                }
            }

            GridView {
                id: grid
                objectName: "bookResourcesGrid"
                anchors.fill: parent
                anchors.margins: Ui.dp(16)
                visible: page.resources !== null && page.resources.count > 0
                clip: true
                boundsBehavior: Flickable.DragOverBounds
                model: page.resources
                cellWidth: width / page.columns
                cellHeight: (cellWidth - spacingAcross) / 0.68 + spacingAlong
                readonly property real spacingAcross: ScreenUtils.isLargeScreen ? Ui.dp(12) : Ui.dp(10)
                readonly property real spacingAlong: ScreenUtils.isLargeScreen ? Ui.dp(12) : Ui.dp(26)
                keyNavigationEnabled: true
                delegate: Item {
                    id: cell
                    required property var modelData
                    required property int index
                    width: grid.cellWidth
                    height: grid.cellHeight
                    BookResourceCard {
                        objectName: "bookResourceCard_" + cell.index
                        width: parent.width - grid.spacingAcross
                        height: parent.height - grid.spacingAlong
                        x: grid.spacingAcross / 2
                        resource: cell.modelData
                        onTapped: if (page.controller) page.controller.openResourceDetail(cell.modelData)
                    }
                }
                footer: Item {
                    width: grid.width
                    height: page.controller && (page.controller.isLoadingMore || page.resources.canFetchMore) ? Ui.dp(56) : 0
                    Row {
                        anchors.centerIn: parent
                        visible: page.controller !== null && page.controller.isLoadingMore
                        spacing: Ui.dp(8)
                        LoadingAnimation { size: LoadingSize.Small }
                        Text {
                            anchors.verticalCenter: parent.verticalCenter
                            text: "加载更多..."
                            textFormat: Text.PlainText
                            color: DesignTokens.tones.textMuted
                            font.pixelSize: Ui.sp(12)
                        }
                    }
                }
                onContentYChanged: {
                    if (page.controller && contentHeight > height && contentY + height >= contentHeight + originY - Ui.dp(200))
                        page.controller.requestMore()
                }
            }
            PullToRefresh {
                flickable: grid
                busy: page.controller !== null && page.controller.isLoading
                action: () => page.controller.refreshResources()
            }
        }
    }

    KeyScroller {
        id: scroller
        flickable: grid
    }
}
