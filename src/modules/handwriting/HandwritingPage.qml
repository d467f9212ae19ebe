import QtQuick
import QtQuick.Controls
import Queyan.Framework
import Queyan.Design
import Queyan.Widgets
import Queyan.Handwriting

// The handwriting converter: typed Ruzezon shown in cursive on a chosen
// paper, shared as a picture. Under 900 px one column with the bottom bar;
// from 900 two columns, the bottom bar's actions in the app bar. Everything
// shown is the controller's, so a resize loses nothing.
Page {
    id: page
    objectName: "handwritingPage"

    readonly property HandwritingController controller: Registry.find("HandwritingController")
    readonly property converterLayout layout: HandwritingLayouts.converter(page.width, page.Window.height)

    function askToClear() {
        Navigator.showDialog("qrc:/qt/qml/Queyan/Widgets/ConfirmDialog.qml",
                             { title: "清空文本", content: "确定要清空所有文本吗？", confirmLabel: "确定",
                               accent: DesignTokens.primary },
                             { barrierDismissible: true }).then(ok => { if (ok === true && page.controller) page.controller.clearText() })
    }
    function askToReset() {
        Navigator.showDialog("qrc:/qt/qml/Queyan/Widgets/ConfirmDialog.qml",
                             { title: "重置设置", content: "确定要重置所有设置吗？", confirmLabel: "确定",
                               accent: DesignTokens.primary },
                             { barrierDismissible: true }).then(ok => { if (ok === true && page.controller) page.controller.confirmReset() })
    }
    function openSettings() {
        Navigator.showBottomSheet(Qt.resolvedUrl("HandwritingSettingsSheet.qml"), {},
                                  { heightFraction: 0.8, ownBackground: true })
    }
    function trigger(name) {
        if (name === "clear")
            askToClear()
        else if (name === "practice")
            Navigator.toNamed("/handwriting/practice")
        else if (name === "settings")
            openSettings()
        else if (name === "share")
            page.controller.share()
    }

    background: AppBackground {
    }

    header: UnifiedAppBar {
        title: "手写体转换"
        actions: [
            UnifiedAppBarButton {
                objectName: "handwritingBarClear"
                visible: page.layout.wide
                icon: "clear_all"
                tooltip: "清空"
                onPressed: page.trigger("clear")
            },
            UnifiedAppBarButton {
                objectName: "handwritingBarPractice"
                visible: page.layout.wide
                icon: "edit"
                tooltip: "练习"
                onPressed: page.trigger("practice")
            },
            UnifiedAppBarButton {
                objectName: "handwritingBarSettings"
                visible: page.layout.wide
                icon: "settings"
                tooltip: "设置"
                onPressed: page.trigger("settings")
            },
            UnifiedAppBarButton {
                objectName: "handwritingBarShare"
                visible: page.layout.wide
                icon: "share"
                tooltip: "分享"
                onPressed: page.trigger("share")
            },
            UnifiedAppBarButton {
                objectName: "handwritingResetButton"
                icon: "refresh"
                tooltip: "重置设置"
                onPressed: page.askToReset()
            }
        ]
    }

    Flickable {
        id: body
        objectName: page.layout.wide ? "handwritingWideBody" : "handwritingNarrowBody"
        anchors.fill: parent
        contentHeight: content.height + (page.layout.wide ? 0 : Ui.dp(76))
        boundsBehavior: Flickable.DragOverBounds
        clip: true
        ScrollBar.vertical: ScrollBar {
        }

        Item {
            id: content
            readonly property real margin: page.layout.margin
            readonly property real usable: Math.min(body.width, page.layout.wide ? 1400 : body.width) - 2 * margin
            readonly property real gap: page.layout.wide ? margin : Ui.dp(16)
            x: (body.width - usable) / 2
            width: usable
            height: (page.layout.wide ? Math.max(input.height, preview.height)
                                      : input.height + gap + preview.height) + 2 * margin

            HandwritingInput {
                id: input
                y: content.margin
                width: page.layout.wide ? (content.usable - content.gap) * 5 / 12 : content.usable
                controller: page.controller
                large: page.layout.large
            }
            HandwritingPreview {
                id: preview
                x: page.layout.wide ? input.width + content.gap : 0
                y: page.layout.wide ? content.margin : input.y + input.height + content.gap
                width: page.layout.wide ? content.usable - input.width - content.gap : content.usable
                controller: page.controller
                large: page.layout.large
                paperHeight: page.layout.paperHeight
                textMargin: page.layout.textMargin
            }
        }
    }

    HandwritingBottomBar {
        objectName: "handwritingBottomBar"
        visible: !page.layout.wide
        anchors { left: parent.left; right: parent.right; bottom: parent.bottom }
        backdrop: page.background
        actions: [
            { name: "clear", icon: "clear_all", label: "清空" },
            { name: "practice", icon: "edit", label: "练习" },
            { name: "settings", icon: "settings", label: "设置" },
            { name: "share", icon: "share", label: "分享" }
        ]
        onTriggered: name => page.trigger(name)
    }
}
