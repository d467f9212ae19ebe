import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Queyan.Framework
import Queyan.Base
import Queyan.Design
import Queyan.Widgets
import Queyan.Domain.Recordings

// The recordings of one word under it, in two tabs: everybody's and the
// user's own, with sharing a new one, playing and deleting one's own. The
// one WordPronunciationController does the work, so every tab on every page
// shows the word it was last asked for. It asks when it is made, when its word
// changes and when the tab changes, never on a mere redraw: two tabs of two
// words on screen would otherwise take the controller from each other for ever.
Item {
    id: root

    property string wordId
    property string wordText

    readonly property WordPronunciationController controller: Registry.find("WordPronunciationController")
    readonly property AuthService auth: Registry.find("AuthService")
    readonly property bool signedIn: auth !== null && auth.isLoggedIn
    readonly property bool dark: ThemeService.isDarkMode
    readonly property int currentTab: controller ? controller.currentTab : 0
    readonly property bool loading: controller !== null && controller.isLoadingLists

    function initialise() {
        if (controller && wordId !== "")
            controller.initWord(wordId)
    }
    function startUpload() {
        if (!controller)
            return
        controller.prepareRecording().then(ready => {
            if (ready === true)
                Navigator.showDialog(Qt.resolvedUrl("PronunciationRecordingDialog.qml"),
                                     { isDarkMode: ThemeService.isDarkMode, wordText: root.wordText },
                                     { barrierDismissible: false, ownBackground: true })
        })
    }
    function confirmDelete(record) {
        const controller = root.controller
        Navigator.showDialog("qrc:/qt/qml/Queyan/Widgets/ConfirmDialog.qml",
                             { title: "确认删除", content: "确定要删除这条发音吗？删除后无法恢复。", confirmLabel: "删除" },
                             { barrierDismissible: true }).then(confirmed => {
            if (confirmed === true && controller)
                controller.remove(record)
        })
    }

    objectName: "wordPronunciationTab"
    implicitHeight: Ui.dp(300)

    onWordIdChanged: initLater.restart()
    onCurrentTabChanged: initLater.restart()
    Component.onCompleted: initLater.restart()

    // After the frame, and once for several causes in one.
    Timer {
        id: initLater
        interval: 0
        onTriggered: root.initialise()
    }

    BoxShadow {
        anchors.fill: card
        anchors.margins: -margin
        radius: card.radius
        blurRadius: Ui.dp(16)
        offsetY: Ui.dp(6)
        color: root.dark ? DesignTokens.withOpacity(DesignTokens.tones.shadow, 0.3) : DesignTokens.withOpacity(DesignTokens.primary, 0.08)
    }

    Rectangle {
        id: card
        objectName: "wordPronunciationCard"
        anchors.fill: parent
        radius: Ui.dp(24)
        color: DesignTokens.withOpacity(DesignTokens.tones.card, 0.85)
        border.width: 1.5
        border.color: root.dark ? DesignTokens.tones.separator : DesignTokens.withOpacity(DesignTokens.primary, 0.12)

        ColumnLayout {
            anchors.fill: parent
            anchors.margins: Ui.dp(12)
            spacing: Ui.dp(12)

            PronunciationTabBar {
                Layout.fillWidth: true
                isDarkMode: root.dark
                controller: root.controller
            }
            Loader {
                objectName: "pronunciationContent"
                Layout.fillWidth: true
                Layout.fillHeight: true
                sourceComponent: root.currentTab === 0 ? allView : mineView
            }
        }
    }

    component RecordList: ListView {
        id: list
        property bool mine: false
        clip: true
        spacing: Ui.dp(12)
        boundsBehavior: Flickable.StopAtBounds
        ScrollBar.vertical: ScrollBar {}
        // An inline component makes no delegate component of its own.
        delegate: Component {
            PronunciationItemWidget {
                required property var modelData
                required property int index
                width: ListView.view.width
                pronunciation: modelData
                isDarkMode: root.dark
                showDeleteButton: list.mine
                controller: root.controller
                onDeleteRequested: record => root.confirmDelete(record)
                onFocusInsideChanged: if (focusInside) ListView.view.positionViewAtIndex(index, ListView.Contain)
            }
        }
    }

    Component {
        id: allView
        Item {
            objectName: "allPronunciationsView"
            LoadingAnimation {
                objectName: "pronunciationLoading"
                anchors.centerIn: parent
                visible: root.loading
                type: LoadingType.Gif
                size: LoadingSize.Medium
            }
            RecordList {
                objectName: "allPronunciationsList"
                anchors.fill: parent
                visible: !root.loading && count > 0
                model: root.controller ? root.controller.allPronunciations : null
            }
            PronunciationEmptyState {
                anchors.fill: parent
                visible: !root.loading && (!root.controller || root.controller.allPronunciations.count === 0)
                title: "暂无发音"
                subtitle: "哦豁！还没有用户分享发音"
                isDarkMode: root.dark
            }
        }
    }

    Component {
        id: mineView
        Item {
            objectName: "myPronunciationsView"
            PronunciationLoginPrompt {
                anchors.fill: parent
                visible: !root.signedIn
                isDarkMode: root.dark
            }
            LoadingAnimation {
                objectName: "pronunciationLoading"
                anchors.centerIn: parent
                visible: root.signedIn && root.loading
                type: LoadingType.Gif
                size: LoadingSize.Medium
            }
            ColumnLayout {
                anchors.fill: parent
                visible: root.signedIn && !root.loading
                spacing: Ui.dp(12)
                PronunciationUploadButton {
                    Layout.fillWidth: true
                    controller: root.controller
                    onTapped: root.startUpload()
                }
                Item {
                    Layout.fillWidth: true
                    Layout.fillHeight: true
                    RecordList {
                        objectName: "myPronunciationsList"
                        anchors.fill: parent
                        mine: true
                        visible: count > 0
                        model: root.controller ? root.controller.myPronunciations : null
                    }
                    PronunciationEmptyState {
                        anchors.fill: parent
                        visible: !root.controller || root.controller.myPronunciations.count === 0
                        title: "暂无我的发音"
                        subtitle: "点击上方按钮上传你的发音"
                        isDarkMode: root.dark
                    }
                }
            }
        }
    }
}
