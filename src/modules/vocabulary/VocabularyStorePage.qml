import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Queyan.Framework
import Queyan.Platform
import Queyan.Base
import Queyan.Design
import Queyan.Widgets
import Queyan.Vocabulary

// The word-book store: search, category chips and the store's books, each
// with its add action. A phone-wide window has an app bar; a wider one a
// side bar with the search, the filter and the figures.
Page {
    id: page
    objectName: "vocabularyStorePage"

    readonly property VocabularyStoreController controller: Registry.find("VocabularyStoreController")
    readonly property AuthService auth: Registry.find("AuthService")
    readonly property bool signedIn: auth !== null && auth.isLoggedIn
    readonly property bool wide: ScreenUtils.isTablet || ScreenUtils.isDesktop
    readonly property int bookCount: controller ? controller.books.count : 0

    background: AppBackground {}

    function showLoginPrompt() {
        Navigator.showDialog("qrc:/qt/qml/Queyan/Widgets/ConfirmDialog.qml",
                             { title: "请先登录", content: "登录后即可添加词书到您的学习计划中",
                               confirmLabel: "去登录" },
                             { barrierDismissible: true }).then(ok => { if (ok === true) Navigator.toNamed("/login") })
    }
    function goToMyVocabulary() {
        if (!signedIn) { showLoginPrompt(); return }
        Navigator.toNamed("/my-vocabulary")
    }

    header: page.wide ? null : appBar
    UnifiedAppBar {
        id: appBar
        visible: !page.wide
        title: "词书商店"
        leading: MaterialIcon { name: "store"; size: 20; color: "white" }
        onLeadingPressed: Navigator.back()
        actions: [
            UnifiedAppBarButton { icon: "lightbulb"; tooltip: "词书反馈"
                onPressed: Navigator.showBottomSheet("qrc:/qt/qml/Queyan/Widgets/WordbookFeedbackSheetContent.qml") },
            UnifiedAppBarButton { objectName: "myBooksButton"; icon: "bookmark"; tooltip: "我的词书"; onPressed: page.goToMyVocabulary() },
            UnifiedAppBarButton { objectName: "refreshButton"; icon: "refresh"; tooltip: "刷新"; onPressed: page.controller.refresh() }
        ]
    }

    component SearchBar: VocabularySearchBarWidget {
        searchQuery: page.controller ? page.controller.searchQuery : ""
        onChanged: text => page.controller.updateSearchQuery(text)
        onRefresh: page.controller.refresh()
    }

    component Chip: ChoiceChip {
        id: chip
        property string label
        readonly property bool selected: page.controller !== null && page.controller.selectedLabel === label
        signal tapped()
        objectName: "chip_" + label
        text: label
        pressable: true
        // The tick of a chosen chip takes its room from the sides.
        horizontalRoom: Ui.dp(selected ? 22 : 24)
        fixedHeight: Ui.dp(32)
        fill: selected ? DesignTokens.primary : AppColor.themeCardColor
        edgeWidth: selected ? 0 : 1
        edge: AppColor.themeBorderColor
        ink: selected ? FixedColors.white : AppColor.themeTextColor
        textWeight: selected ? Font.Bold : Font.Normal
        trailingIcon: selected ? "check" : ""
        iconSize: 14
        onActivated: chip.tapped()
    }

    component Filter: ColumnLayout {
        spacing: Ui.dp(8)
        RowLayout {
            Layout.fillWidth: true
            Rectangle { width: Ui.dp(4); height: Ui.dp(16); radius: 2; color: DesignTokens.primary }
            Text { textFormat: Text.PlainText; text: "分类筛选"; color: AppColor.themeTextColor; font.pixelSize: Ui.sp(14); font.bold: true }
            Item { Layout.fillWidth: true }
            Rectangle {
                objectName: "filterBadge"
                radius: height / 2; color: Qt.alpha(DesignTokens.primary, 0.12)
                implicitWidth: badgeText.implicitWidth + Ui.dp(16); implicitHeight: Ui.dp(22)
                Text { id: badgeText; anchors.centerIn: parent; text: page.controller ? page.controller.selectedLabel : ""
                       textFormat: Text.PlainText
                       color: DesignTokens.primaryText; font.pixelSize: Ui.sp(12) }
            }
        }
        Flow {
            Layout.fillWidth: true
            spacing: Ui.dp(6)
            Repeater {
                model: page.controller && page.controller.categoryNames.length === 0 ? 6 : 0
                Rectangle { width: Ui.dp(80); height: Ui.dp(32); radius: Ui.dp(16); color: AppColor.themeBorderColor }
            }
            Chip {
                visible: page.controller !== null && page.controller.categoryNames.length > 0
                label: "全部"; onTapped: page.controller.selectCategory()
            }
            Repeater {
                model: page.controller ? page.controller.categoryNames : []
                Chip { required property string modelData; label: modelData; onTapped: page.controller.selectCategoryByName(modelData) }
            }
        }
    }

    component Skeleton: Column {
        spacing: Ui.dp(12)
        Repeater {
            model: 6
            Rectangle { width: parent.width; height: Ui.dp(120); radius: Ui.dp(16); color: AppColor.themeBorderColor; opacity: 0.6 }
        }
    }

    component EmptyState: ColumnLayout {
        spacing: Ui.dp(12)
        MaterialIcon { Layout.alignment: Qt.AlignHCenter; name: page.signedIn ? "store" : "person"; size: 64; color: AppColor.themeSecondaryTextColor }
        Text { Layout.alignment: Qt.AlignHCenter; text: page.signedIn ? "未找到相关词书" : "请先登录"
               textFormat: Text.PlainText
               color: AppColor.themeTextColor; font.pixelSize: Ui.sp(18); font.bold: true }
        Text { Layout.alignment: Qt.AlignHCenter; horizontalAlignment: Text.AlignHCenter
               textFormat: Text.PlainText
               text: page.signedIn ? "请尝试调整筛选条件或搜索其他关键词" : "登录后即可浏览词书商店\n发现更多精彩的学习内容"
               color: AppColor.themeSecondaryTextColor; font.pixelSize: Ui.sp(14) }
        Button {
            objectName: "emptyAction"
            Layout.alignment: Qt.AlignHCenter
            text: page.signedIn ? "刷新数据" : "去登录"
            onClicked: page.signedIn ? page.controller.refresh() : Navigator.toNamed("/login")
        }
    }

    component BookList: ListView {
        id: list
        objectName: "storeBookList"
        clip: true
        spacing: Ui.dp(12)
        model: page.controller ? page.controller.books : null
        onContentYChanged: if (page.controller && contentHeight > 0)
                               page.controller.onScrolled(contentY - originY, Math.max(0, contentHeight - height))
        delegate: VocabularyBookCard {
            required property int index
            required property var modelData
            objectName: "storeCard" + index
            width: ListView.view.width
            wordbookId: modelData.wordbookId
            title: modelData.title
            category: modelData.category
            wordCount: modelData.wordCount
            authorName: modelData.authorName
            reviewed: true
            isUserBook: false
            canAdd: !modelData.isAdded
            adding: page.controller !== null && page.controller.addingBookId === modelData.wordbookId
            onAddRequested: page.signedIn ? page.controller.addBook(modelData.wordbookId) : page.showLoginPrompt()
        }
        footer: Item {
            width: ListView.view ? ListView.view.width : 0
            height: page.controller && page.controller.hasMoreData ? Ui.dp(56) : 0
            BusyIndicator { anchors.centerIn: parent; running: visible; visible: page.controller !== null && page.controller.isLoadingMore }
        }
    }

    component ListArea: Item {
        Skeleton { anchors.fill: parent; visible: page.controller !== null && page.controller.isLoading }
        BookList { anchors.fill: parent; visible: page.controller !== null && !page.controller.isLoading && page.bookCount > 0 }
        EmptyState { anchors.centerIn: parent; visible: page.controller !== null && !page.controller.isLoading && page.bookCount === 0 }
    }

    // Phone layout.
    ColumnLayout {
        anchors.fill: parent
        anchors.margins: Ui.dp(8)
        visible: !page.wide
        spacing: Ui.dp(8)
        SearchBar { Layout.fillWidth: true }
        Filter { Layout.fillWidth: true; Layout.leftMargin: Ui.dp(12); Layout.rightMargin: Ui.dp(12) }
        ListArea { Layout.fillWidth: true; Layout.fillHeight: true }
    }

    // Wide layout.
    RowLayout {
        anchors.fill: parent
        visible: page.wide
        spacing: 0
        FrostedPanel {
            objectName: "storeSidebar"
            Layout.preferredWidth: Ui.dp(280)
            Layout.fillHeight: true
            ScrollView {
                anchors.fill: parent
                contentWidth: availableWidth
                ColumnLayout {
                    width: parent.width
                    spacing: Ui.dp(16)
                    RowLayout {
                        Layout.fillWidth: true
                        Layout.margins: Ui.dp(16)
                        UnifiedAppBarButton { icon: "arrow_back"; tooltip: "返回"; onPressed: Navigator.back() }
                        ColumnLayout {
                            Layout.fillWidth: true
                            spacing: 2
                            Text { textFormat: Text.PlainText; text: "词书商店"; color: AppColor.themeTextColor; font.pixelSize: Ui.sp(18); font.bold: true }
                            Text { textFormat: Text.PlainText; text: "发现更多优质词书"; color: AppColor.themeSecondaryTextColor; font.pixelSize: Ui.sp(12) }
                        }
                        UnifiedAppBarButton { icon: "refresh"; tooltip: "刷新"; onPressed: page.controller.refresh() }
                    }
                    Text { textFormat: Text.PlainText; Layout.leftMargin: Ui.dp(16); text: "搜索词书"; color: AppColor.themeTextColor; font.pixelSize: Ui.sp(14); font.bold: true }
                    SearchBar { Layout.fillWidth: true; horizontalMargin: Ui.dp(12) }
                    Text { textFormat: Text.PlainText; Layout.leftMargin: Ui.dp(16); text: "筛选条件"; color: AppColor.themeTextColor; font.pixelSize: Ui.sp(14); font.bold: true }
                    Filter { Layout.fillWidth: true; Layout.leftMargin: Ui.dp(16); Layout.rightMargin: Ui.dp(16) }
                    Text { textFormat: Text.PlainText; Layout.leftMargin: Ui.dp(16); text: "统计信息"; color: AppColor.themeTextColor; font.pixelSize: Ui.sp(14); font.bold: true }
                    RowLayout {
                        Layout.fillWidth: true
                        Layout.margins: Ui.dp(16)
                        Repeater {
                            model: [{ label: "总词书", value: page.bookCount },
                                    { label: "已添加", value: page.controller ? page.controller.addedCount : 0 }]
                            // Each figure takes half the width: a column grows only as far
                            // as its texts do, so they fill it and centre themselves.
                            ColumnLayout {
                                required property var modelData
                                objectName: "storeStatistic"
                                Layout.fillWidth: true
                                Layout.preferredWidth: 1
                                Text { textFormat: Text.PlainText; Layout.fillWidth: true; horizontalAlignment: Text.AlignHCenter; text: modelData.value; color: DesignTokens.primaryText; font.pixelSize: Ui.sp(22); font.bold: true }
                                Text { textFormat: Text.PlainText; Layout.fillWidth: true; horizontalAlignment: Text.AlignHCenter; text: modelData.label; color: AppColor.themeSecondaryTextColor; font.pixelSize: Ui.sp(12) }
                            }
                        }
                    }
                }
            }
        }
        Rectangle { Layout.preferredWidth: 1; Layout.fillHeight: true; color: AppColor.themeBorderColor }
        ColumnLayout {
            Layout.fillWidth: true
            Layout.fillHeight: true
            Layout.margins: Ui.dp(16)
            spacing: Ui.dp(12)
            RowLayout {
                Text { textFormat: Text.PlainText; text: "词书列表"; color: AppColor.themeTextColor; font.pixelSize: Ui.sp(18); font.bold: true }
                Rectangle {
                    objectName: "countBadge"
                    radius: height / 2; color: Qt.alpha(DesignTokens.primary, 0.12)
                    implicitWidth: countText.implicitWidth + Ui.dp(16); implicitHeight: Ui.dp(22)
                    Text { textFormat: Text.PlainText; id: countText; anchors.centerIn: parent; text: page.bookCount + " 本"; color: DesignTokens.primaryText; font.pixelSize: Ui.sp(12) }
                }
            }
            ListArea { Layout.fillWidth: true; Layout.fillHeight: true }
        }
    }
}
