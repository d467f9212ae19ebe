import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Queyan.Framework
import Queyan.Platform
import Queyan.Design
import Queyan.Widgets
import Queyan.Favorites

// The user's favourite words: category chips, then a list of cards, or on a
// wide landscape window the list beside the chosen word's details.
Page {
    id: page

    readonly property FavoriteWordsController controller: Registry.find("FavoriteWordsController")
    readonly property bool twoPanes: ScreenUtils.isLargeScreen && width > height
    // "loading", "empty" or "words".
    readonly property string bodyState: !controller ? "empty"
                                        : controller.isLoading ? "loading"
                                        : controller.favoriteWords.count === 0 ? "empty" : "words"

    objectName: "favoriteWordsPage"
    background: null
    header: UnifiedAppBar {
        title: "我的收藏"
        leading: MaterialIcon { name: "favorite"; size: 24; color: "white" }
        actions: [
            UnifiedAppBarButton {
                objectName: "categoryManagementButton"
                icon: "folder"
                tooltip: "分类管理"
                onPressed: if (page.controller) page.controller.openCategoryManagement()
            },
            UnifiedAppBarButton {
                objectName: "favoriteSearchButton"
                icon: "search"
                tooltip: "搜索"
                onPressed: Navigator.showDialog(Qt.resolvedUrl("FavoriteSearchDialog.qml"), {},
                                                { barrierDismissible: true })
            },
            Item { implicitWidth: Ui.dp(8) }
        ]
    }

    function askDelete(word) {
        const c = controller
        Navigator.showDialog("qrc:/qt/qml/Queyan/Widgets/ConfirmDialog.qml",
                             { title: "删除收藏", content: "确定要从收藏中删除\"" + word.wordText + "\"吗？",
                               confirmLabel: "删除" },
                             { barrierDismissible: true }).then(ok => {
            if (ok === true && c)
                c.confirmDelete(word.id)
        })
    }
    function play(word) { if (controller) controller.playPronunciation(word.wordText) }
    function lookUp(word) { if (controller) controller.openWordQuery(word.wordText) }

    AppBackground { id: pageBackground; anchors.fill: parent }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        ListView {
            objectName: "favoriteChips"
            Layout.fillWidth: true
            Layout.preferredHeight: Ui.dp(50)
            visible: page.controller !== null && page.controller.chips.count > 0
            orientation: ListView.Horizontal
            leftMargin: Ui.dp(12); rightMargin: Ui.dp(12)
            spacing: Ui.dp(8)
            clip: true
            model: page.controller ? page.controller.chips : null
            delegate: FavoriteCategoryChip {
                required property var modelData
                y: (ListView.view.height - height) / 2
                name: modelData.categoryName
                count: modelData.wordCount
                selected: page.controller !== null && page.controller.selectedCategoryId === modelData.id
                onTapped: page.controller.tapChip(modelData.id)
            }
        }

        Item {
            Layout.fillWidth: true
            Layout.fillHeight: true

            PageLoading {
                anchors.fill: parent
                visible: page.bodyState === "loading"
                message: "正在加载收藏单词..."
            }

            ColumnLayout {
                objectName: "favoriteWordsEmpty"
                anchors.centerIn: parent
                visible: page.bodyState === "empty"
                spacing: Ui.dp(8)
                MaterialIcon { Layout.alignment: Qt.AlignHCenter; name: "favorite_border"; size: 64; color: "grey" }
                Label {
                    textFormat: Text.PlainText
                    Layout.alignment: Qt.AlignHCenter
                    text: "暂无收藏单词"
                    color: AppColor.themeTextColor
                    font.pixelSize: Ui.sp(16)
                }
                Label {
                    textFormat: Text.PlainText
                    Layout.alignment: Qt.AlignHCenter
                    horizontalAlignment: Text.AlignHCenter
                    text: "在词典页面收藏单词后，\n它们会出现在这里"
                    color: AppColor.themeSecondaryTextColor
                    font.pixelSize: Ui.sp(14)
                }
            }

            ListView {
                objectName: "favoriteWordList"
                anchors.fill: parent
                anchors.margins: Ui.dp(12)
                visible: page.bodyState === "words" && !page.twoPanes
                model: visible && page.controller ? page.controller.favoriteWords : null
                spacing: Ui.dp(10)
                clip: true
                boundsBehavior: Flickable.DragOverBounds
                ScrollBar.vertical: ScrollBar {}
                delegate: FavoriteWordCard {
                    required property var modelData
                    width: ListView.view.width
                    word: modelData
                    backdrop: pageBackground
                    onTapped: page.lookUp(modelData)
                    onPlay: page.play(modelData)
                    onRemove: page.askDelete(modelData)
                }
                onDragEnded: if (contentY < originY - Ui.dp(80) && page.controller) page.controller.refresh()
            }

            RowLayout {
                id: panes
                objectName: "favoriteTwoPanes"
                anchors.horizontalCenter: parent.horizontalCenter
                width: Math.min(parent.width, ScreenUtils.isDesktop ? Ui.dp(1400) : Ui.dp(1200))
                height: parent.height
                visible: page.bodyState === "words" && page.twoPanes
                spacing: 0

                ListView {
                    objectName: "favoriteMasterList"
                    Layout.fillHeight: true
                    Layout.preferredWidth: (panes.width - 1) * 2 / 5
                    topMargin: Ui.dp(8); bottomMargin: Ui.dp(8)
                    leftMargin: Ui.dp(12); rightMargin: Ui.dp(12)
                    model: panes.visible && page.controller ? page.controller.favoriteWords : null
                    spacing: Ui.dp(6)
                    clip: true
                    boundsBehavior: Flickable.DragOverBounds
                    ScrollBar.vertical: ScrollBar {}
                    delegate: FavoriteWordListItem {
                        required property var modelData
                        required property int index
                        width: ListView.view.width - Ui.dp(24)
                        word: modelData
                        selected: page.controller !== null && page.controller.currentWordIndex === index
                        onTapped: page.controller.setCurrentWordIndex(index)
                    }
                    onDragEnded: if (contentY < originY - Ui.dp(80) && page.controller) page.controller.refresh()
                }
                Rectangle {
                    Layout.fillHeight: true
                    implicitWidth: 1
                    color: DesignTokens.withOpacity(AppColor.themeTextColor, 0.12)
                }
                FavoriteWordDetail {
                    Layout.fillHeight: true
                    Layout.fillWidth: true
                    controller: page.controller
                    word: page.controller ? page.controller.currentWord : undefined
                    onPlay: w => page.play(w)
                    onLookUp: w => page.lookUp(w)
                    onRemove: w => page.askDelete(w)
                }
            }
        }
    }
}
