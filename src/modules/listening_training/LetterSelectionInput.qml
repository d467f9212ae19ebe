import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Queyan.Framework
import Queyan.Design
import Queyan.Widgets
import Queyan.ListeningTraining

// The letter-choice answer: the question's characters as shuffled tiles,
// tapped in order into the slots above them, or typed: a letter takes its
// first free tile, Backspace the last one back. The tiles are this view's own
// (`LetterSelection`); the answer they make goes to the controller, and the
// page's "提交答案" (or Enter) submits it.
Rectangle {
    id: input

    required property ListeningTrainingController controller
    property bool dark: ThemeService.isDarkMode

    readonly property color tint: DesignTokens.primary
    readonly property color okColor: DesignTokens.readable(Material.color(Material.Green), DesignTokens.tones.successFill, 4.5)

    objectName: "letterSelectionInput"
    visible: selection.hasQuestion
    implicitHeight: column.implicitHeight + Ui.dp(32)
    radius: Ui.dp(16)
    color: AppColor.themeCardColor
    border.width: 1
    border.color: AppColor.themeBorderColor

    LetterSelection {
        id: selection
        controller: input.controller
    }

    // The keys come here when a question asks for the answer's focus.
    Connections {
        target: input.controller
        function onAnswerFocusRequested() { if (input.visible) input.forceActiveFocus() }
    }
    Component.onCompleted: if (selection.hasQuestion) input.forceActiveFocus()
    Keys.onPressed: event => {
        if (event.key === Qt.Key_Backspace) {
            selection.removeLastLetter()
            event.accepted = true
        } else if (event.text.length === 1 && event.text !== "\r" && selection.typeLetter(event.text)) {
            event.accepted = true
        }
    }

    component SmallButton: TapArea {
        id: button
        property string icon
        property string tip
        property bool warning: false
        readonly property color tone: !enabled ? AppColor.themeSecondaryTextColor
                                               : warning ? DesignTokens.tones.cautionText
                                                         : DesignTokens.iconOn(input.tint, input.dark)
        width: Ui.dp(36)
        height: Ui.dp(36)
        ringRadius: Ui.dp(8)
        Rectangle {
            anchors.fill: parent
            radius: Ui.dp(8)
            color: DesignTokens.withOpacity(button.tone, 0.12)
            border.width: 1
            border.color: DesignTokens.withOpacity(button.tone, 0.4)
        }
        MaterialIcon {
            anchors.centerIn: parent
            name: button.icon
            size: 18
            color: button.tone
        }
        AppToolTip {
            visible: button.containsMouse || button.activeFocus
            text: button.tip
        }
    }

    ColumnLayout {
        id: column
        anchors { left: parent.left; right: parent.right; top: parent.top; margins: Ui.dp(16) }
        spacing: Ui.dp(14)

        RowLayout {
            Layout.fillWidth: true
            spacing: Ui.dp(8)
            MaterialIcon {
                name: "text_fields"
                size: 20
                color: DesignTokens.iconOn(input.tint, input.dark)
            }
            Text {
                objectName: "letterSelectionTitle"
                Layout.fillWidth: true
                text: "按顺序选择字母"
                textFormat: Text.PlainText
                color: AppColor.themeTextColor
                font.pixelSize: Ui.sp(15)
                font.bold: true
            }
            SmallButton {
                objectName: "letterSelectionClear"
                visible: selection.choosing
                enabled: selection.hasSelection
                icon: "refresh"
                tip: "清空"
                onTapped: selection.clearAllSelections()
            }
            SmallButton {
                objectName: "letterSelectionRemove"
                visible: selection.choosing
                enabled: selection.hasSelection
                icon: "backspace"
                tip: "删除"
                warning: true
                onTapped: selection.removeLastLetter()
            }
        }

        // The slots, filled left to right, and the counter.
        Rectangle {
            Layout.fillWidth: true
            Layout.maximumWidth: Ui.dp(500)
            Layout.alignment: Qt.AlignHCenter
            implicitHeight: slotColumn.implicitHeight + Ui.dp(24)
            radius: Ui.dp(12)
            color: DesignTokens.withOpacity(input.tint, 0.06)
            ColumnLayout {
                id: slotColumn
                anchors { left: parent.left; right: parent.right; top: parent.top; margins: Ui.dp(12) }
                spacing: Ui.dp(8)
                Item {
                    Layout.fillWidth: true
                    implicitHeight: slots.implicitHeight
                    Flow {
                        id: slots
                        objectName: "letterSelectionSlots"
                        width: Math.min(parent.width, selection.slotCount * Ui.dp(42) - Ui.dp(6))
                        x: (parent.width - width) / 2
                        spacing: Ui.dp(6)
                        Repeater {
                            model: selection.slotCount
                            delegate: Rectangle {
                                required property int index
                                readonly property bool filled: index < selection.selectedLetters.length
                                width: Ui.dp(36)
                                height: Ui.dp(44)
                                radius: Ui.dp(8)
                                color: filled ? DesignTokens.withOpacity(input.tint, 0.16) : AppColor.themeCardColor
                                border.width: filled ? Ui.dp(2) : 1
                                border.color: filled ? input.tint : AppColor.themeBorderColor
                                Behavior on color { ColorAnimation { duration: 200 } }
                                Text {
                                    anchors.centerIn: parent
                                    text: parent.filled ? selection.selectedLetters[parent.index] : ""
                                    textFormat: Text.PlainText
                                    color: DesignTokens.primaryText
                                    font.pixelSize: Ui.sp(20)
                                    font.bold: true
                                }
                            }
                        }
                    }
                }
                Text {
                    objectName: "letterSelectionCounter"
                    Layout.alignment: Qt.AlignHCenter
                    text: selection.counterText
                    textFormat: Text.PlainText
                    color: AppColor.themeSecondaryTextColor
                    font.pixelSize: Ui.sp(12)
                }
            }
        }

        // The tiles, in their shuffled order.
        Item {
            Layout.fillWidth: true
            Layout.maximumWidth: Ui.dp(500)
            Layout.alignment: Qt.AlignHCenter
            visible: selection.choosing
            implicitHeight: tiles.implicitHeight
            Flow {
                id: tiles
                objectName: "letterSelectionTiles"
                width: Math.min(parent.width, selection.letters.length * Ui.dp(52) - Ui.dp(8))
                x: (parent.width - width) / 2
                spacing: Ui.dp(8)
                Repeater {
                    model: selection.letters
                    delegate: TapArea {
                        id: tile
                        required property string modelData
                        required property int index
                        readonly property bool taken: selection.selectedIndices.indexOf(index) >= 0
                        objectName: "letterTile_" + index
                        width: Ui.dp(44)
                        height: Ui.dp(52)
                        ringRadius: Ui.dp(10)
                        enabled: !taken
                        onTapped: selection.selectLetter(index)
                        Rectangle {
                            anchors.fill: parent
                            radius: Ui.dp(10)
                            color: tile.taken ? AppColor.themeCardColor
                                              : tile.containsMouse ? DesignTokens.withOpacity(input.tint, 0.16)
                                                                   : DesignTokens.withOpacity(input.tint, 0.08)
                            border.width: 1
                            border.color: tile.taken ? AppColor.themeBorderColor : DesignTokens.withOpacity(input.tint, 0.45)
                            Behavior on color { ColorAnimation { duration: 200 } }
                        }
                        Text {
                            anchors.centerIn: parent
                            text: tile.modelData
                            textFormat: Text.PlainText
                            color: tile.taken ? AppColor.themeSecondaryTextColor : AppColor.themeTextColor
                            opacity: tile.taken ? 0.5 : 1
                            font.pixelSize: Ui.sp(22)
                            font.bold: true
                        }
                    }
                }
            }
        }

        // A right answer: the green pill.
        Rectangle {
            objectName: "letterSelectionCorrect"
            Layout.alignment: Qt.AlignHCenter
            visible: selection.showsCorrect
            implicitWidth: correctRow.implicitWidth + Ui.dp(28)
            implicitHeight: correctRow.implicitHeight + Ui.dp(14)
            radius: height / 2
            color: DesignTokens.tones.successFill
            border.width: 1
            border.color: DesignTokens.tones.successBorder
            RowLayout {
                id: correctRow
                anchors.centerIn: parent
                spacing: Ui.dp(6)
                MaterialIcon {
                    name: "check_circle"
                    size: 18
                    color: input.okColor
                }
                Text {
                    text: "拼写正确！"
                    textFormat: Text.PlainText
                    color: input.okColor
                    font.pixelSize: Ui.sp(14)
                    font.bold: true
                }
            }
        }
    }
}
