import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Queyan.Framework
import Queyan.Platform
import Queyan.Base
import Queyan.Design
import Queyan.Widgets
import Queyan.Vocabulary
import Queyan.Shell

// The word-book tab: the learning modes, the learner's books in the selected
// mode with their progress, and the ways to the store, the custom books and
// the study settings. It stands on the shell's background and draws none.
Page {
    id: page
    objectName: "vocabularyPage"

    readonly property VocabularyController controller: Registry.find("VocabularyController")
    readonly property AuthService auth: Registry.find("AuthService")
    readonly property bool signedIn: auth !== null && auth.isLoggedIn
    readonly property bool loading: controller !== null && controller.isLoading
    readonly property int bookCount: controller ? controller.books.count : 0
    property bool showGuide: false
    readonly property real boxWidth: ScreenUtils.isDesktop ? Math.min(width, Ui.dp(1000))
                                         : ScreenUtils.isTablet ? Math.min(width, Ui.dp(800)) : width
    // What the content shows: "loading", "signedOut", "networkError", "empty" or "books".
    readonly property string contentState: loading ? "loading"
                                           : !signedIn ? "signedOut"
                                           : controller && controller.hasNetworkError && bookCount === 0 ? "networkError"
                                           : bookCount === 0 ? "empty" : "books"

    background: null

    function openStore() { Navigator.toNamed("/vocabulary/store") }
    function openCustomBooks() {
        Navigator.toNamed("/my-vocabulary")
    }
    function showDeleteConfirmDialog(wordbookId, title) {
        Navigator.showDialog(Qt.resolvedUrl("VocabularyDeleteDialog.qml"),
                             { wordbookId: wordbookId, title: title },
                             { barrierDismissible: true, ownBackground: true })
    }

    // After the first frame: the guide, unless it was completed before.
    Component.onCompleted: Qt.callLater(() => { if (page) VocabularyGuide.showAfterDelay(page) })

    Connections {
        target: Registry.find("AppLifecycleService")
        function onLifecycleStateChanged(state) {
            if (state === "resumed" && page.controller) {
                console.info("页面恢复，开始刷新数据")
                page.controller.refresh()
            }
        }
    }

    UnifiedAppBar {
        id: appBar
        objectName: "vocabularyAppBar"
        width: parent.width
        title: "我的词书"
        hideBackButton: true
        leading: MaterialIcon { name: "menu_book"; size: 20; color: "white" }
        onLeadingPressed: {}
        actions: [
            UnifiedAppBarButton {
                id: addBookButton
                objectName: "addBookButton"
                icon: "add"
                tooltip: "添加词书"
                onPressed: page.signedIn ? page.openStore() : Navigator.toNamed("/login")
            },
            UnifiedAppBarButton {
                id: settingsButton
                objectName: "settingsButton"
                icon: "settings"
                tooltip: "学习设置"
                onPressed: Navigator.toNamed("/study-settings")
            },
            UnifiedAppBarButton {
                objectName: "refreshButton"
                icon: "refresh"
                tooltip: "刷新数据"
                isLoading: page.loading
                onPressed: if (!page.loading && page.controller) page.controller.refresh()
            }
        ]
    }

    LearningModeTabs {
        id: modeTabs
        objectName: "learningModeTabs"
        anchors.top: appBar.bottom
        anchors.horizontalCenter: parent.horizontalCenter
        width: Math.min(page.width, ScreenUtils.isDesktop ? Ui.dp(1000) : ScreenUtils.isTablet ? Ui.dp(800) : page.width) - Ui.dp(32)
        currentMode: page.controller ? page.controller.currentMode : 0
        onModeChanged: mode => { if (page.controller) page.controller.switchMode(mode) }
    }

    Item {
        id: content
        objectName: "vocabularyContent"
        anchors.top: modeTabs.bottom
        anchors.topMargin: Ui.dp(12)
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom

        PageLoading {
            objectName: "vocabularyLoading"
            anchors.fill: parent
            visible: page.contentState === "loading"
            message: "加载中..."
        }

        Loader {
            anchors.fill: parent
            active: page.contentState === "signedOut"
            sourceComponent: VocabularyUnloginView {}
        }

        // The network-error view.
        Column {
            objectName: "networkErrorView"
            anchors.centerIn: parent
            width: Math.min(parent.width - Ui.dp(48), Ui.dp(420))
            spacing: Ui.dp(16)
            visible: page.contentState === "networkError"

            StateCircle { icon: "wifi_off"; tone: FixedColors.orange72 }
            StateTitle { text: "网络连接异常" }
            StateText {
                objectName: "networkErrorMessage"
                text: page.controller && page.controller.networkErrorMessage !== "" ? page.controller.networkErrorMessage
                                                                                   : "网络或者服务器连接失败，请检查网络设置或稍后重试"
            }
            StateButton {
                objectName: "retryButton"
                icon: "refresh"
                label: "重试"
                onTapped: if (page.controller) page.controller.refresh()
            }
        }

        // The empty state.
        Flickable {
            anchors.fill: parent
            visible: page.contentState === "empty"
            contentHeight: Math.max(height, emptyColumn.implicitHeight + Ui.dp(48))
            clip: true
            Column {
                id: emptyColumn
                objectName: "emptyStateView"
                anchors.centerIn: parent
                width: Math.min(parent.width - Ui.dp(48), Ui.dp(420))
                spacing: Ui.dp(16)

                StateCircle { icon: "menu_book"; tone: DesignTokens.primary }
                StateTitle { text: "还没有添加词书" }
                StateText { text: "开始您的俄语学习之旅吧！\n添加词书，制定学习计划" }
                StateButton {
                    objectName: "emptyStoreButton"
                    icon: "add"
                    label: "去词书商店"
                    onTapped: page.openStore()
                }
            }
        }

        // The books of the selected mode.
        Flickable {
            id: booksView
            objectName: "booksView"
            anchors.fill: parent
            visible: page.contentState === "books"
            contentWidth: width
            contentHeight: booksColumn.implicitHeight + Ui.dp(120)
            clip: true

            Column {
                id: booksColumn
                x: (booksView.width - page.boxWidth) / 2 + Ui.dp(16)
                width: page.boxWidth - Ui.dp(32)
                spacing: Ui.dp(14)

                Repeater {
                    id: bookCards
                    model: page.controller ? page.controller.books : null

                    delegate: VocabularyBookCard {
                        required property int index
                        required property var modelData

                        objectName: "bookCard" + index
                        width: booksColumn.width
                        wordbookId: modelData.wordbookId
                        title: modelData.title
                        category: modelData.category
                        wordCount: modelData.wordCount
                        authorName: modelData.authorName
                        reviewed: modelData.reviewed
                        hasProgress: modelData.hasProgress
                        progress: modelData.progress
                        isUserBook: true
                        onStartRequested: page.controller.startLearning(modelData.recordBookId, false)
                        onReviewRequested: page.controller.startLearning(modelData.recordBookId, true)
                        onRemoveRequested: page.showDeleteConfirmDialog(modelData.recordBookId, modelData.title)
                    }
                }

                AddMoreBooksCard {
                    objectName: "addMoreBooksCard"
                    width: booksColumn.width
                    onAddBooksRequested: page.openStore()
                    onCustomBooksRequested: page.openCustomBooks()
                }
            }
        }
    }

    Loader {
        id: guideLoader
        objectName: "guideLoader"
        anchors.fill: parent
        z: 10
        active: page.showGuide
        sourceComponent: VocabularyGuideOverlay {
            modeTabsTarget: modeTabs
            modeTabTargets: modeTabs.tabItems
            bookCardTarget: bookCards.count > 0 ? bookCards.itemAt(0) : null
            addBookTarget: addBookButton
            settingsTarget: settingsButton
            onCompleted: {
                page.showGuide = false
                page.forceActiveFocus()
            }
        }
    }

    component StateCircle: Rectangle {
        property string icon
        property color tone
        anchors.horizontalCenter: parent.horizontalCenter
        width: Ui.dp(96)
        height: Ui.dp(96)
        radius: width / 2
        color: DesignTokens.withOpacity(tone, 0.12)
        MaterialIcon { anchors.centerIn: parent; name: parent.icon; size: 44; color: parent.tone }
    }
    component StateTitle: Text {
        textFormat: Text.PlainText
        width: parent.width
        horizontalAlignment: Text.AlignHCenter
        color: AppColor.themeTextColor
        font.pixelSize: Ui.sp(20)
        font.bold: true
    }
    component StateText: Text {
        textFormat: Text.PlainText
        width: parent.width
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.Wrap
        color: AppColor.themeSecondaryTextColor
        font.pixelSize: Ui.sp(14)
        lineHeight: 1.4
    }
    component StateButton: Rectangle {
        id: stateButton
        property string icon
        property string label
        signal tapped()
        anchors.horizontalCenter: parent.horizontalCenter
        width: stateRow.implicitWidth + Ui.dp(40)
        height: Ui.dp(46)
        radius: Ui.dp(14)
        color: DesignTokens.primary
        Row {
            id: stateRow
            anchors.centerIn: parent
            spacing: Ui.dp(6)
            MaterialIcon { anchors.verticalCenter: parent.verticalCenter; name: stateButton.icon; size: 20; color: "white" }
            Text { textFormat: Text.PlainText; anchors.verticalCenter: parent.verticalCenter; text: stateButton.label; color: "white"; font.pixelSize: Ui.sp(15); font.bold: true }
        }
        TapArea { anchors.fill: parent; ringRadius: stateButton.radius; onTapped: stateButton.tapped() }
    }
}
