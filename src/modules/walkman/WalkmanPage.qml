import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Queyan.Framework
import Queyan.Design
import Queyan.Widgets
import Queyan.Platform
import Queyan.Walkman

// The walkman: the turning record, the current word and the queue's
// progress, with the previous, play and next buttons floating over them.
// Everything shown is the controller's; a drag up or down ends on the next
// or the previous word (WalkmanSwipeArea). Leaving the page stops playback.
Page {
    id: page

    readonly property WalkmanController controller: Registry.find("WalkmanController")
    readonly property bool dark: ThemeService.isDarkMode
    readonly property walkmanPageLayout layout: WalkmanViews.page(ScreenUtils.isTablet, ScreenUtils.isDesktop,
                                                                  page.Window.width, page.Window.height)
    readonly property string body: !controller || controller.isLoadingWords ? "loading"
                                                                            : controller.loadedWordCount === 0 ? "empty"
                                                                                                               : layout.twoPane ? "twoPane" : "column"

    objectName: "walkmanPage"
    background: AppBackground {}
    Component.onDestruction: if (controller) controller.stopPlayback()

    function showSettingsDialog() {
        Navigator.showDialog(Qt.resolvedUrl("WalkmanSettingsDialog.qml"), {},
                             { barrierDismissible: true, ownBackground: true })
    }
    // Once the words are in (the book picked and the sheet gone), the play
    // toggle has the keyboard, unless a dialog or sheet above has it.
    function focusPlayback(bar) {
        const focused = page.Window.activeFocusItem
        let mine = !focused || focused === page.Window.contentItem
        for (let p = focused; p && !mine; p = p.parent)
            mine = p === page
        if (mine && bar)
            bar.focusToggle()
    }
    function pickWords() {
        WalkmanWordPickerBottomSheetManager.open()
    }
    // A vertical drag's end velocity, px/s, negative upwards.
    function handleSwipe(velocity) {
        const step = WalkmanViews.swipeStep(velocity)
        if (!controller)
            return
        if (step > 0)
            controller.nextWord()
        else if (step < 0)
            controller.previousWord()
    }

    header: UnifiedAppBar {
        title: "随身听"
        actions: [
            UnifiedAppBarButton {
                objectName: "walkmanSettingsButton"
                icon: "tune"
                tooltip: "随身听设置"
                onPressed: page.showSettingsDialog()
            },
            UnifiedAppBarButton {
                objectName: "walkmanStudySettingsButton"
                icon: "settings"
                tooltip: "学习设置"
                onPressed: Navigator.toNamed("/study-settings")
            },
            UnifiedAppBarButton {
                objectName: "walkmanPickWordsButton"
                icon: "list"
                tooltip: "选择单词"
                onPressed: page.pickWords()
            }
        ]
    }

    Loader {
        objectName: "walkmanBody"
        anchors.fill: parent
        sourceComponent: page.body === "loading" ? loadingView
                                                 : page.body === "empty" ? emptyView
                                                                         : page.body === "twoPane" ? twoPaneView : columnView
    }

    Component {
        id: loadingView
        PageLoading {
            objectName: "walkmanLoading"
            message: "正在加载今日新学词..."
        }
    }

    Component {
        id: emptyView
        Item {
            objectName: "walkmanEmpty"
            ColumnLayout {
                anchors.centerIn: parent
                spacing: Ui.dp(12)
                MaterialIcon {
                    Layout.alignment: Qt.AlignHCenter
                    name: "music_off"
                    size: 80
                    color: DesignTokens.tones.placeholder
                }
                Text {
                    Layout.alignment: Qt.AlignHCenter
                    objectName: "walkmanEmptyTitle"
                    text: page.controller && page.controller.bookHasNoWords ? "暂无单词" : "暂无选择词书"
                    textFormat: Text.PlainText
                    color: AppColor.themeTextColor
                    font.pixelSize: Ui.sp(20)
                    font.bold: true
                }
                Text {
                    Layout.alignment: Qt.AlignHCenter
                    objectName: "walkmanEmptyLine"
                    text: page.controller && page.controller.bookHasNoWords ? "该词书暂时没有单词" : "请选择一本词书"
                    textFormat: Text.PlainText
                    color: AppColor.themeSecondaryTextColor
                    font.pixelSize: Ui.sp(15)
                }
                DialogButton {
                    objectName: "walkmanChooseBook"
                    Layout.alignment: Qt.AlignHCenter
                    Layout.topMargin: Ui.dp(8)
                    text: "选择词书"
                    icon: "menu_book"
                    filled: true
                    focus: true
                    onTapped: page.pickWords()
                }
            }
        }
    }

    // The phone layout: one scrolling column under the floating bar.
    Component {
        id: columnView
        WalkmanSwipeArea {
            objectName: "walkmanColumn"
            active: !column.interactive
            onSwiped: velocity => page.handleSwipe(velocity)
            Flickable {
                id: column
                anchors { left: parent.left; right: parent.right; top: parent.top; bottom: columnBar.top }
                anchors.bottomMargin: Ui.dp(12)
                contentHeight: columnContent.implicitHeight + Ui.dp(32)
                clip: true
                interactive: contentHeight > height
                ScrollBar.vertical: ScrollBar {}
                KeyScroller { flickable: column }
                ColumnLayout {
                    id: columnContent
                    x: Ui.dp(20)
                    y: Ui.dp(16)
                    width: column.width - 2 * Ui.dp(20)
                    spacing: Ui.dp(24)
                    RecordPlayer {
                        Layout.alignment: Qt.AlignHCenter
                        large: page.layout.large
                        scale: Math.min(1, columnContent.width / implicitWidth)
                    }
                    WordInfo {
                        Layout.fillWidth: true
                        large: page.layout.large
                        onTapped: WalkmanViews.lookUpCurrentWord(page.controller)
                    }
                    WalkmanProgress {
                        Layout.fillWidth: true
                        large: page.layout.large
                    }
                }
            }
            WalkmanControlBar {
                id: columnBar
                Component.onCompleted: Qt.callLater(page.focusPlayback, columnBar)
                anchors { left: parent.left; right: parent.right; bottom: parent.bottom }
                anchors.leftMargin: Ui.dp(page.layout.large ? 40 : 24)
                anchors.rightMargin: Ui.dp(page.layout.large ? 40 : 24)
                anchors.bottomMargin: Ui.dp(20)
                large: page.layout.large
            }
        }
    }

    // The large-screen layout: the record on the left, the word and the
    // progress on the right under the floating bar.
    Component {
        id: twoPaneView
        Item {
            objectName: "walkmanTwoPane"
            RowLayout {
                anchors.fill: parent
                spacing: 0
                WalkmanSwipeArea {
                    id: recordPane
                    onSwiped: velocity => page.handleSwipe(velocity)
                    Layout.fillWidth: true
                    Layout.fillHeight: true
                    Layout.preferredWidth: 2
                    RecordPlayer {
                        anchors.centerIn: parent
                        large: true
                        scale: Math.min(1, (recordPane.width - 2 * Ui.dp(32)) / implicitWidth,
                                        (recordPane.height - 2 * Ui.dp(32)) / implicitHeight)
                    }
                }
                Rectangle {
                    Layout.fillHeight: true
                    implicitWidth: 1
                    color: DesignTokens.getThemeBorderColor(page.dark)
                }
                WalkmanSwipeArea {
                    active: !side.interactive
                    onSwiped: velocity => page.handleSwipe(velocity)
                    Layout.fillWidth: true
                    Layout.fillHeight: true
                    Layout.preferredWidth: 3
                    // Ends above the bar: the progress card never lies under it.
                    Flickable {
                        id: side
                        anchors { left: parent.left; right: parent.right; top: parent.top; bottom: sideBar.top }
                        anchors.bottomMargin: Ui.dp(12)
                        contentHeight: sideContent.implicitHeight + Ui.dp(24)
                        clip: true
                        interactive: contentHeight > height
                        ScrollBar.vertical: ScrollBar {}
                        KeyScroller { flickable: side }
                        ColumnLayout {
                            id: sideContent
                            x: Ui.dp(32)
                            y: Ui.dp(24)
                            width: side.width - 2 * Ui.dp(32)
                            spacing: Ui.dp(32)
                            WordInfo {
                                Layout.fillWidth: true
                                large: true
                                onTapped: WalkmanViews.lookUpCurrentWord(page.controller)
                            }
                            WalkmanProgress {
                                Layout.fillWidth: true
                                large: true
                            }
                        }
                    }
                    WalkmanControlBar {
                        id: sideBar
                        Component.onCompleted: Qt.callLater(page.focusPlayback, sideBar)
                        anchors { left: parent.left; right: parent.right; bottom: parent.bottom }
                        anchors.leftMargin: Ui.dp(32)
                        anchors.rightMargin: Ui.dp(32)
                        anchors.bottomMargin: Ui.dp(20)
                        large: true
                    }
                }
            }
        }
    }
}
