import QtQuick
import QtQuick.Controls
import Queyan.Framework
import Queyan.Design
import Queyan.Widgets
import Queyan.Handwriting

// The practice board: a phrase in cursive to copy, the drawing surface and
// its toolbar. Under 900 px one column, the toolbar atop the canvas card and
// the bottom bar's clear, undo, redo and share; from 900 the toolbar's side
// card, those four in the app bar. Everything is the controller's, so a
// resize loses nothing.
Page {
    id: page
    objectName: "handwritingPracticePage"

    readonly property HandwritingPracticeController controller: Registry.find("HandwritingPracticeController")
    readonly property practiceLayout layout: HandwritingLayouts.practice(page.width, page.Window.height)

    function trigger(name) {
        if (name === "clear")
            controller.clearCanvas()
        else if (name === "undo")
            controller.undo()
        else if (name === "redo")
            controller.redo()
        else if (name === "share")
            controller.share()
    }

    background: AppBackground {
    }

    header: UnifiedAppBar {
        title: "手写练习"
        actions: [
            UnifiedAppBarButton {
                objectName: "practiceBarClear"
                visible: page.layout.wide
                icon: "clear"
                tooltip: "清空"
                onPressed: page.trigger("clear")
            },
            UnifiedAppBarButton {
                objectName: "practiceBarUndo"
                visible: page.layout.wide
                icon: "undo"
                tooltip: "撤销"
                onPressed: page.trigger("undo")
            },
            UnifiedAppBarButton {
                objectName: "practiceBarRedo"
                visible: page.layout.wide
                icon: "redo"
                tooltip: "重做"
                onPressed: page.trigger("redo")
            },
            UnifiedAppBarButton {
                objectName: "practiceBarShare"
                visible: page.layout.wide
                icon: "share"
                tooltip: "分享"
                onPressed: page.trigger("share")
            },
            UnifiedAppBarButton {
                objectName: "practiceSettingsButton"
                icon: "settings"
                tooltip: "设置"
                onPressed: Navigator.showDialog(Qt.resolvedUrl("PracticeSettingsDialog.qml"), {}, { barrierDismissible: true })
            },
            UnifiedAppBarButton {
                objectName: "practiceHelpButton"
                icon: "help_outline"
                tooltip: "帮助"
                onPressed: Navigator.showDialog(Qt.resolvedUrl("PracticeHelpDialog.qml"), { buttonsInAppBar: page.layout.wide },
                                                { barrierDismissible: true })
            }
        ]
    }

    Flickable {
        id: body
        objectName: page.layout.wide ? "practiceWideBody" : "practiceNarrowBody"
        anchors.fill: parent
        contentHeight: content.height + (page.layout.wide ? 0 : Ui.dp(76))
        boundsBehavior: Flickable.DragOverBounds
        clip: true
        ScrollBar.vertical: ScrollBar {
        }

        Item {
            id: content
            readonly property real margin: Ui.dp(16)
            readonly property real usable: Math.min(body.width, page.layout.wide ? 1400 : body.width) - 2 * margin
            readonly property real side: page.layout.wide ? Ui.dp(280) : 0
            readonly property real gap: page.layout.wide ? Ui.dp(16) : 0
            x: (body.width - usable) / 2
            width: usable
            height: Math.max(toolbarCard.visible ? toolbarCard.height : 0, column.height) + 2 * margin

            HandwritingCard {
                id: toolbarCard
                objectName: "practiceToolbarCard"
                visible: page.layout.wide
                y: content.margin
                width: content.side
                padding: Ui.dp(12)
                PracticeToolbar {
                    width: parent.width
                    controller: page.controller
                    layout: page.layout
                    visible: toolbarCard.visible
                }
            }

            Column {
                id: column
                x: content.side + content.gap
                y: content.margin
                width: content.usable - x
                spacing: Ui.dp(16)

                HandwritingCard {
                    objectName: "practiceTextCard"
                    width: parent.width
                    padding: Ui.dp(20)
                    HandwritingCardHeader {
                        width: parent.width
                        icon: "text_fields"
                        title: "练习文本"
                        titleSize: 16
                        HandwritingPillButton {
                            objectName: "practiceNextText"
                            icon: "refresh"
                            text: "换一个"
                            onTapped: page.controller.nextPracticeText()
                        }
                    }
                    Text {
                        objectName: "practicePhrase"
                        width: parent.width
                        text: page.controller.currentPracticeText
                        textFormat: Text.PlainText
                        horizontalAlignment: Text.AlignHCenter
                        wrapMode: Text.Wrap
                        color: DesignTokens.tones.text
                        font.family: page.controller.practiceFont
                        font.pixelSize: page.layout.phraseSize
                        font.weight: Font.Medium
                        lineHeight: 1.5
                    }
                }

                HandwritingCard {
                    objectName: "practiceCanvasCard"
                    width: parent.width
                    padding: Ui.dp(16)
                    PracticeToolbar {
                        objectName: "practiceCanvasToolbar"
                        visible: !page.layout.wide
                        width: parent.width
                        controller: page.controller
                        layout: page.layout
                    }
                    Rectangle {
                        objectName: "practiceDrawingArea"
                        width: parent.width
                        height: page.layout.drawingHeight
                        radius: Ui.dp(16)
                        color: "transparent"
                        border.width: 1
                        border.color: DesignTokens.tones.outline
                        clip: true
                        DrawingCanvas {
                            id: canvas
                            objectName: "practiceCanvas"
                            anchors.fill: parent
                            anchors.margins: 1
                            // The frame's rounded corners, inside its border: its clip cuts square.
                            cornerRadius: Ui.dp(16) - 1
                            controller: page.controller
                            dark: ThemeService.isDarkMode
                        }
                    }
                }
            }
        }
    }

    HandwritingBottomBar {
        objectName: "practiceBottomBar"
        visible: !page.layout.wide
        anchors { left: parent.left; right: parent.right; bottom: parent.bottom }
        backdrop: page.background
        actions: [
            { name: "clear", icon: "clear", label: "清空" },
            { name: "undo", icon: "undo", label: "撤销" },
            { name: "redo", icon: "redo", label: "重做" },
            { name: "share", icon: "share", label: "分享" }
        ]
        onTriggered: name => page.trigger(name)
    }
}
