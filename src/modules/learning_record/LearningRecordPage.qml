import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Queyan.Framework
import Queyan.Platform
import Queyan.Design
import Queyan.Widgets
import Queyan.LearningRecord

// The learner's learned words with filters; on a wide window the selected
// word's details stand beside the list. All state is the controller's.
Page {
    id: page

    readonly property LearningRecordController controller: Registry.find("LearningRecordController")
    readonly property bool large: ScreenUtils.isLargeScreen
    readonly property bool hideTranslation: controller !== null && controller.hideTranslation
    readonly property ListModelBase words: controller ? controller.words : null
    // What the list pane shows: "loading" (page 1; a further page loads under
    // the list), "error", "list" or "empty".
    readonly property string paneState: !words ? "empty"
                                        : words.loading && words.count === 0 ? "loading"
                                        : words.error !== "" ? "error"
                                        : words.count > 0 ? "list" : "empty"

    objectName: "learningRecordPage"
    background: null
    header: UnifiedAppBar {
        title: "学习记录"
        actions: [
            UnifiedAppBarButton {
                objectName: "translationToggle"
                icon: page.hideTranslation ? "visibility_off" : "visibility"
                tooltip: page.hideTranslation ? "显示中文释义" : "隐藏中文释义"
                onPressed: if (page.controller) page.controller.toggleTranslation()
            },
            UnifiedAppBarButton {
                objectName: "filterButton"
                icon: "filter_list"
                tooltip: "筛选/排序"
                onPressed: page.showFilterOptions()
            },
            Item { implicitWidth: Ui.dp(8) }
        ]
    }

    function showFilterOptions() {
        Navigator.showDialog(Qt.resolvedUrl("LearningRecordFilterDialog.qml"), {},
                             { barrierDismissible: true, ownBackground: true })
    }
    function onWordTap(index) {
        if (!controller)
            return
        controller.setCurrentWordIndex(index)
        if (!large)
            Navigator.toNamed("/learning-record/detail", { wordIndex: index })
    }

    AppBackground { anchors.fill: parent }

    Component {
        id: listPane
        ColumnLayout {
            spacing: 0
            FilterBar { Layout.fillWidth: true; controller: page.controller }
            Item {
                Layout.fillWidth: true
                Layout.fillHeight: true

                LoadingAnimation {
                    anchors.centerIn: parent
                    visible: page.paneState === "loading"
                    type: LoadingType.Gif
                    size: LoadingSize.Large
                    text: "加载中..."
                }

                ColumnLayout {
                    objectName: "learningRecordError"
                    anchors.centerIn: parent
                    visible: page.paneState === "error"
                    spacing: Ui.dp(12)
                    MaterialIcon { Layout.alignment: Qt.AlignHCenter; name: "error_outline"; size: 56; color: FixedColors.red56 }
                    Label {
                        textFormat: Text.PlainText
                        Layout.alignment: Qt.AlignHCenter
                        text: page.words ? page.words.error : ""
                        color: AppColor.themeTextColor
                        font.pixelSize: Ui.sp(15)
                    }
                    Button {
                        objectName: "learningRecordRetry"
                        Layout.alignment: Qt.AlignHCenter
                        text: "重试"
                        highlighted: true
                        onClicked: page.controller.refresh()
                    }
                }

                ColumnLayout {
                    objectName: "learningRecordEmpty"
                    anchors.centerIn: parent
                    visible: page.paneState === "empty"
                    spacing: Ui.dp(8)
                    MaterialIcon { Layout.alignment: Qt.AlignHCenter; name: "assignment"; size: 64; color: "grey" }
                    Label { textFormat: Text.PlainText; Layout.alignment: Qt.AlignHCenter; text: "暂无学习记录"; font.pixelSize: Ui.sp(16); color: AppColor.themeTextColor }
                    Label { textFormat: Text.PlainText; Layout.alignment: Qt.AlignHCenter; text: "快去学习单词吧~"; font.pixelSize: Ui.sp(14); color: AppColor.themeSecondaryTextColor }
                }

                ListView {
                    id: list
                    objectName: "learningRecordList"
                    anchors.fill: parent
                    anchors.leftMargin: Ui.dp(12); anchors.rightMargin: Ui.dp(12)
                    visible: page.paneState === "list"
                    model: page.words
                    spacing: Ui.dp(10)
                    cacheBuffer: Ui.dp(500)
                    clip: true
                    boundsBehavior: Flickable.DragOverBounds
                    ScrollBar.vertical: ScrollBar {}
                    delegate: LearnedWordItemCard {
                        required property var modelData
                        required property int index
                        width: ListView.view.width
                        word: modelData
                        controller: page.controller
                        selected: page.large && page.controller && page.controller.currentWordIndex === index
                        onTapped: page.onWordTap(index)
                    }
                    footer: Item {
                        width: ListView.view.width
                        height: page.words && page.words.canFetchMore ? Ui.dp(56) : Ui.dp(12)
                        LoadingAnimation {
                            objectName: "learningRecordMore"
                            anchors.centerIn: parent
                            visible: page.words !== null && page.words.canFetchMore
                            size: LoadingSize.Small
                            text: "加载更多..."
                        }
                    }
                    // Near the end, the next page; pulled past the top, page 1 again.
                    onContentYChanged: {
                        const w = page.words
                        if (w && w.canFetchMore && !w.loading && contentHeight > 0
                                && contentY + height >= contentHeight + originY - Ui.dp(200))
                            page.controller.requestMore()
                    }
                    onDragEnded: if (contentY < originY - Ui.dp(80) && page.controller) page.controller.refresh()
                }
            }
        }
    }

    Loader {
        anchors.fill: parent
        active: !page.large
        sourceComponent: listPane
    }

    Item {
        anchors.fill: parent
        visible: page.large
        RowLayout {
            id: panes
            anchors.horizontalCenter: parent.horizontalCenter
            width: Math.min(parent.width, ScreenUtils.isDesktop ? Ui.dp(1400) : Ui.dp(1200))
            height: parent.height
            spacing: 0
            Loader {
                Layout.fillHeight: true
                Layout.preferredWidth: (panes.width - 1) * 2 / 5
                active: page.large
                sourceComponent: listPane
            }
            Rectangle { Layout.fillHeight: true; implicitWidth: 1; color: DesignTokens.withOpacity(AppColor.themeTextColor, 0.12) }
            Item {
                Layout.fillHeight: true
                Layout.fillWidth: true
                LearnedWordPanel {
                    anchors.fill: parent
                    visible: page.controller !== null && page.controller.currentWord !== null
                             && page.controller.currentWord !== undefined
                    word: page.controller ? page.controller.currentWord : null
                    controller: page.controller
                }
                ColumnLayout {
                    objectName: "learningRecordNoSelection"
                    anchors.centerIn: parent
                    visible: !page.controller || page.controller.currentWord === null || page.controller.currentWord === undefined
                    MaterialIcon { Layout.alignment: Qt.AlignHCenter; name: "touch_app"; size: 56; color: "grey" }
                    Label { textFormat: Text.PlainText; text: "请选择一个单词查看详情"; color: AppColor.themeSecondaryTextColor; font.pixelSize: Ui.sp(15) }
                }
            }
        }
    }
}
