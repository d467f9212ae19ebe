import QtQuick
import QtQuick.Controls
import Queyan.Framework
import Queyan.Design
import Queyan.Widgets
import Queyan.Domain.Dictionary
import Queyan.Account

// The user's own recordings: loading, the empty view, or the list (pull or
// F5 loads it again). Playing, looking up and deleting go through the
// controller; the page asks before a deletion.
Page {
    id: page

    readonly property MyAudioController controller: Registry.find("MyAudioController")
    readonly property string shown: !controller || controller.isLoading ? "loading"
                                    : controller.pronunciations.count === 0 ? "empty" : "list"

    function confirmDelete(record) {
        const controller = page.controller
        Navigator.showDialog("qrc:/qt/qml/Queyan/Widgets/ConfirmDialog.qml",
                             { title: "确认删除", content: "确定要删除这条发音吗？删除后无法恢复。", confirmLabel: "删除" },
                             { barrierDismissible: true }).then(confirmed => {
            if (confirmed === true && controller)
                controller.remove(record)
        })
    }

    objectName: "myAudioPage"
    background: null
    header: UnifiedAppBar {
        title: "我的音频"
        leading: MaterialIcon { name: "mic"; size: 18; color: "white" }
    }
    Keys.forwardTo: [scroller]

    AppBackground {
        id: background
        anchors.fill: parent
    }

    PageLoading {
        objectName: "myAudioLoading"
        visible: page.shown === "loading"
        message: "正在加载我的音频..."
    }

    Column {
        objectName: "myAudioEmpty"
        anchors.centerIn: parent
        visible: page.shown === "empty"
        spacing: Ui.dp(12)

        Rectangle {
            anchors.horizontalCenter: parent.horizontalCenter
            width: Ui.dp(112)
            height: Ui.dp(112)
            radius: width / 2
            color: DesignTokens.withOpacity(DesignTokens.primary, 0.08)

            MaterialIcon {
                anchors.centerIn: parent
                name: "mic_none"
                size: 56
                color: DesignTokens.iconOn(DesignTokens.primary, ThemeService.isDarkMode)
            }
        }
        Text {
            anchors.horizontalCenter: parent.horizontalCenter
            text: "暂无音频"
            textFormat: Text.PlainText
            color: AppColor.themeTextColor
            font.pixelSize: Ui.sp(18)
            font.bold: true
        }
        Text {
            anchors.horizontalCenter: parent.horizontalCenter
            text: "你还没有上传任何单词发音"
            textFormat: Text.PlainText
            color: AppColor.themeSecondaryTextColor
            font.pixelSize: Ui.sp(14)
        }
    }

    ListView {
        id: list
        objectName: "myAudioList"
        anchors.fill: parent
        anchors.topMargin: Ui.dp(8)
        visible: page.shown === "list"
        model: page.controller ? page.controller.pronunciations : null
        spacing: Ui.dp(12)
        clip: true
        boundsBehavior: Flickable.DragOverBounds
        flickableDirection: Flickable.VerticalFlick
        bottomMargin: Ui.dp(24)

        delegate: MyAudioItem {
            id: row
            required property var modelData
            x: (list.width - width) / 2
            width: Math.min(list.width - Ui.dp(32), Ui.dp(760))
            pronunciation: row.modelData
            isPlaying: page.controller !== null && row.pronunciation.id !== null
                       && page.controller.currentPlayingId === row.pronunciation.id
            onPlayTapped: page.controller.play(row.pronunciation)
            onWordTapped: WordQueryBottomSheetManager.openWordQueryBottomSheet(row.pronunciation.wordText)
            onDetailTapped: Navigator.toNamed("/dictionary", { searchWord: row.pronunciation.wordText })
            onDeleteTapped: page.confirmDelete(row.pronunciation)
        }
    }
    KeyScroller {
        id: scroller
        flickable: list
    }
    PullToRefresh {
        flickable: list
        enabled: page.shown === "list"
        busy: page.controller !== null && page.controller.isLoading
        action: () => page.controller.refresh()
    }
}
