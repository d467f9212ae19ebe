import QtQuick
import QtQuick.Controls
import Queyan.Framework
import Queyan.Platform
import Queyan.Design
import Queyan.Widgets
import Queyan.Dictionary
import Queyan.Domain.Dictionary

// The dictionary: the home shell's fourth tab and the page of "/dictionary".
// It keeps nothing itself; what it shows follows the shared controller.
Page {
    id: page

    // The route's word (argument "searchWord", else parameter "q").
    property string searchWord

    readonly property DictionaryController controller: Registry.find("DictionaryController")
    readonly property bool largeScreen: ScreenUtils.isLargeScreen
    readonly property real columnWidth: largeScreen ? Math.min(width, Ui.dp(900)) : width
    readonly property bool dark: ThemeService.isDarkMode
    readonly property color primary: ThemeService.primaryColor
    readonly property color textColor: DesignTokens.tones.textSoft
    readonly property string contentView: {
        if (!controller || controller.showingSearchSuggestions)
            return "none"
        if (controller.isInitialView)
            return "initial"
        if (controller.isSearching)
            return "loading"
        return controller.hasDictionaryData ? "result" : "noResult"
    }

    function openHistory() {
        Navigator.push(Qt.resolvedUrl("DictionaryHistoryPage.qml")).then(word => {
            if (typeof word === "string" && word !== "" && page.controller) {
                page.controller.updateSearchQuery(word)
                page.controller.search()
            }
        })
    }

    objectName: "dictionaryPage"
    background: AppBackground {}

    // The route's word is looked up once, just after the first frame; a page
    // closed in the meantime (its ids read null by then) looks up nothing.
    Component.onCompleted: Qt.callLater(() => { if (page && page.controller) page.controller.triggerAutoSearch(page.searchWord) })

    header: UnifiedAppBar {
        objectName: "dictionaryAppBar"
        title: "俄语词典"
        leading: MaterialIcon { name: "translate"; size: 22; color: "white" }
        actions: [
            UnifiedAppBarButton {
                objectName: "dictionaryBackButton"
                visible: page.controller !== null && page.controller.canGoBack
                icon: "arrow_back"
                tooltip: "上一个查询"
                onPressed: page.controller.goBackToPreviousQuery()
            },
            UnifiedAppBarButton {
                objectName: "dictionaryForwardButton"
                visible: page.controller !== null && page.controller.canGoForward
                icon: "arrow_forward"
                tooltip: "下一个查询"
                onPressed: page.controller.goForwardToNextQuery()
            },
            UnifiedAppBarButton {
                objectName: "dictionaryHistoryButton"
                icon: "history"
                tooltip: "查询历史"
                onPressed: page.openHistory()
            },
            UnifiedAppBarButton {
                objectName: "dictionaryHelpButton"
                icon: "info"
                tooltip: "帮助信息"
                onPressed: Navigator.push(Qt.resolvedUrl("DictionaryHelpPage.qml"))
            }
        ]
    }

    SearchBarWidget {
        id: searchBar
        x: (page.width - width) / 2
        width: page.columnWidth
    }

    Item {
        id: content
        objectName: "dictionaryContent"
        anchors.top: searchBar.bottom
        anchors.bottom: parent.bottom
        x: (page.width - width) / 2
        width: page.columnWidth

        Flickable {
            objectName: "dictionaryInitialView"
            anchors.fill: parent
            visible: page.contentView === "initial"
            // Ends above the home's bottom bar (64), which stands over the page.
            contentHeight: initialColumn.implicitHeight + Ui.dp(32) + Ui.dp(64)
            clip: true

            Column {
                id: initialColumn
                x: Ui.dp(16)
                y: Ui.dp(16)
                width: parent.width - Ui.dp(32)
                spacing: Ui.dp(20)

                Item {
                    anchors.horizontalCenter: parent.horizontalCenter
                    width: Ui.dp(200)
                    height: Ui.dp(200)
                    Rectangle {
                        anchors.fill: parent
                        radius: width / 2
                        gradient: Gradient {
                            orientation: Gradient.Vertical
                            GradientStop { position: 0; color: Qt.rgba(page.primary.r, page.primary.g, page.primary.b, 0.05) }
                            GradientStop { position: 0.5; color: Qt.rgba(page.primary.r, page.primary.g, page.primary.b, 0.22) }
                            GradientStop { position: 1; color: Qt.rgba(page.primary.r, page.primary.g, page.primary.b, 0.05) }
                        }
                    }
                    Image {
                        anchors.centerIn: parent
                        width: Ui.dp(160)
                        height: Ui.dp(160)
                        source: AssetUrls.exists("lib/assets/images/dictionary_welcome_icon.png")
                                ? AssetUrls.url("lib/assets/images/dictionary_welcome_icon.png") : ""
                        fillMode: Image.PreserveAspectFit
                    }
                    MaterialIcon {
                        anchors.centerIn: parent
                        visible: !AssetUrls.exists("lib/assets/images/dictionary_welcome_icon.png")
                        name: "menu_book"
                        size: 96
                        color: page.primary
                    }
                }

                Rectangle {
                    width: parent.width
                    height: tipColumn.implicitHeight + Ui.dp(32)
                    radius: Ui.dp(16)
                    color: DesignTokens.tones.card
                    Column {
                        id: tipColumn
                        x: Ui.dp(16)
                        y: Ui.dp(16)
                        width: parent.width - Ui.dp(32)
                        spacing: Ui.dp(8)
                        Row {
                            spacing: Ui.dp(8)
                            MaterialIcon { name: "lightbulb"; size: 20; color: DesignTokens.iconOn(FixedColors.apricot72, ThemeService.isDarkMode) }
                            Text { textFormat: Text.PlainText; text: "每日小贴士"; font.pixelSize: Ui.sp(16); font.weight: Font.DemiBold; color: page.textColor }
                        }
                        Text {
                            textFormat: Text.PlainText
                            objectName: "dailyTipText"
                            width: parent.width
                            text: page.controller ? page.controller.dailyTip : ""
                            wrapMode: Text.Wrap
                            font.pixelSize: Ui.sp(14)
                            color: page.textColor
                        }
                    }
                }
            }
        }

        SearchLoadingWidget {
            objectName: "dictionaryLoadingView"
            anchors.centerIn: parent
            visible: page.contentView === "loading"
            text: "正在查询..."
            panelWidth: Ui.dp(220)
        }

        Flickable {
            objectName: "dictionaryNoResultView"
            anchors.fill: parent
            visible: page.contentView === "noResult"
            contentHeight: Math.max(height, noResultColumn.implicitHeight)
            clip: true
            Column {
                id: noResultColumn
                anchors.centerIn: parent
                spacing: Ui.dp(12)
                height: Math.max(implicitHeight, Ui.dp(300))
                MaterialIcon { anchors.horizontalCenter: parent.horizontalCenter; name: "search_off"; size: 80; color: FixedColors.grey77 }
                Text { textFormat: Text.PlainText; anchors.horizontalCenter: parent.horizontalCenter; text: "未找到相关结果"; font.pixelSize: Ui.sp(18); color: page.textColor }
                Text { textFormat: Text.PlainText; anchors.horizontalCenter: parent.horizontalCenter; text: "请尝试其他词汇或检查拼写"; font.pixelSize: Ui.sp(14); color: FixedColors.grey65 }
                Button {
                    objectName: "retrySearchButton"
                    anchors.horizontalCenter: parent.horizontalCenter
                    text: "重新搜索"
                    highlighted: true
                    onClicked: page.controller.search()
                }
            }
        }

        Loader {
            objectName: "dictionaryResultLoader"
            anchors.fill: parent
            active: page.contentView === "result"
            sourceComponent: DictionaryResultWidget {
                // Read through one guard: the controller goes with the route,
                // before the loader has heard of it.
                readonly property DictionaryController entry: page.controller
                // The entry's end scrolls out above the home's bottom bar (64).
                bottomMargin: Ui.dp(16) + Ui.dp(64)
                dictionaryData: entry ? entry.dictionaryData : undefined
                isFavorited: entry ? entry.isFavorited : false
                isCheckingFavorite: entry ? entry.isCheckingFavorite : false
                isTogglingFavorite: entry ? entry.isTogglingFavorite : false
                morphologyAnalysis: entry ? entry.morphologyAnalysis : undefined
                rootAspectAnalysis: entry ? entry.rootAspectAnalysis : undefined
                caseRelations: entry ? entry.caseRelations : []
                caseRelationsLoading: entry ? entry.isLoadingCaseRelation : false
                onFavoriteToggle: if (entry) entry.favorite()
                onCopyAll: if (entry) entry.copyAll()
                onWordTap: word => { if (entry) entry.lookUp(word) }
            }
        }
    }
}
