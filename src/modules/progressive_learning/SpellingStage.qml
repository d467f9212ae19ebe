import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Queyan.Framework
import Queyan.Design
import Queyan.Widgets
import Queyan.ProgressiveLearning

// The spelling stage: the meaning, the word on demand, and the word spelled
// from its shuffled letter tiles or typed (the user's keyboard setting, read
// once when the view is made). A right answer shows its banner until the
// controller moves on; a wrong one opens the error sheet once.
Item {
    id: stage

    required property ProgressiveLearningController controller

    readonly property bool dark: ThemeService.isDarkMode
    // Outlives the view, so a sheet closed after it went touches nothing.
    readonly property var alive: ({ value: true })

    objectName: "spellingStage"
    Component.onDestruction: alive.value = false
    // With tiles, typing spells too: a letter takes its first free tile,
    // Backspace takes the last one back, Enter submits.
    focus: true
    Component.onCompleted: if (!board.keyboardMode) forceActiveFocus()
    Keys.onPressed: event => {
        if (board.keyboardMode || !board.hasWord)
            return
        if (event.key === Qt.Key_Backspace) {
            board.removeLast()
            event.accepted = true
        } else if (event.key === Qt.Key_Return || event.key === Qt.Key_Enter) {
            if (board.canSubmit)
                board.submit()
            event.accepted = true
        } else if (event.text.length === 1 && board.placeLetter(event.text)) {
            event.accepted = true
        }
    }

    ProgressiveSpellingBoard {
        id: board
        controller: stage.controller
        onErrorSheetDue: Qt.callLater(stage.openErrorSheet)
        // Emptied from outside (a new word, a retry): the field follows.
        onUpdated: if (field.text !== board.typed) field.text = board.typed
    }

    function openErrorSheet() {
        const alive = stage.alive
        if (!alive.value || !board.errorSheetOpen)
            return
        Navigator.showBottomSheet(Qt.resolvedUrl("SpellingErrorSheet.qml"),
                                  { answer: board.keyboardMode ? field.text : board.placed.join(""), word: board.word },
                                  { fitContent: true, heightFraction: 0.85 }).then(choice => {
            if (alive.value)
                board.closeErrorSheet(typeof choice === "string" ? choice : "")
        })
    }

    Text {
        objectName: "spellingEmptyText"
        anchors.centerIn: parent
        visible: !board.hasWord
        text: "暂无拼写内容"
        textFormat: Text.PlainText
        color: AppColor.themeSecondaryTextColor
        font.pixelSize: Ui.sp(16)
    }

    Flickable {
        id: scroll
        anchors.fill: parent
        visible: board.hasWord
        contentHeight: content.implicitHeight + Ui.dp(32)
        boundsBehavior: Flickable.StopAtBounds
        clip: true
        ScrollBar.vertical: ScrollBar {}

        ColumnLayout {
            id: content
            x: (scroll.width - width) / 2
            y: Ui.dp(16)
            width: Math.min(scroll.width - Ui.dp(32), Ui.dp(500))
            spacing: 0

            // The question card.
            Rectangle {
                Layout.fillWidth: true
                Layout.topMargin: Ui.dp(12)
                implicitHeight: questionColumn.implicitHeight + Ui.dp(40)
                radius: Ui.dp(20)
                color: AppColor.themeCardColor
                border.width: 1
                border.color: AppColor.themeBorderColor
                ColumnLayout {
                    id: questionColumn
                    anchors { left: parent.left; right: parent.right; top: parent.top; margins: Ui.dp(20) }
                    spacing: Ui.dp(14)
                    RowLayout {
                        Layout.alignment: Qt.AlignHCenter
                        spacing: Ui.dp(6)
                        MaterialIcon {
                            name: board.keyboardMode ? "keyboard" : "touch_app"
                            size: 18
                            color: DesignTokens.iconOn(DesignTokens.primary, stage.dark)
                        }
                        Text {
                            objectName: "spellingPrompt"
                            text: board.keyboardMode ? "使用键盘输入单词拼写" : "按顺序选择字母拼写单词"
                            textFormat: Text.PlainText
                            color: AppColor.themeSecondaryTextColor
                            font.pixelSize: Ui.sp(14)
                        }
                    }
                    Text {
                        objectName: "spellingMeaning"
                        Layout.fillWidth: true
                        horizontalAlignment: Text.AlignHCenter
                        text: board.translation
                        textFormat: Text.PlainText
                        wrapMode: Text.Wrap
                        color: AppColor.themeTextColor
                        font.pixelSize: Ui.sp(22)
                        font.bold: true
                    }
                    AudioPlayButton {
                        objectName: "spellingPlayButton"
                        Layout.alignment: Qt.AlignHCenter
                        size: Ui.dp(48)
                        icon: "volume_up"
                        speakText: board.word
                        speakLanguage: "ru"
                    }
                }
            }

            // Tile mode: the slots, the counter and the tiles.
            ColumnLayout {
                Layout.fillWidth: true
                Layout.topMargin: Ui.dp(20)
                visible: !board.keyboardMode
                spacing: Ui.dp(8)
                // Each Flow centred in a full-width holder, so its rows wrap at the column's width.
                Item {
                    Layout.fillWidth: true
                    implicitHeight: slots.implicitHeight
                Flow {
                    id: slots
                    objectName: "spellingSlots"
                    width: Math.min(parent.width, board.tiles.length * Ui.dp(42) - Ui.dp(6))
                    x: (parent.width - width) / 2
                    spacing: Ui.dp(6)
                    Repeater {
                        model: board.tiles.length
                        delegate: Rectangle {
                            required property int index
                            readonly property bool filled: index < board.placed.length
                            width: Ui.dp(36)
                            height: Ui.dp(44)
                            radius: Ui.dp(8)
                            color: filled ? DesignTokens.withOpacity(DesignTokens.primary, stage.dark ? 0.28 : 0.14)
                                          : AppColor.themeCardColor
                            border.width: filled ? Ui.dp(2) : 1
                            border.color: filled ? DesignTokens.primary : AppColor.themeBorderColor
                            Text {
                                anchors.centerIn: parent
                                text: parent.filled ? board.placed[parent.index] : ""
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
                    objectName: "spellingCounter"
                    Layout.alignment: Qt.AlignHCenter
                    text: board.counterText
                    textFormat: Text.PlainText
                    color: AppColor.themeSecondaryTextColor
                    font.pixelSize: Ui.sp(13)
                }
                Item {
                    Layout.fillWidth: true
                    Layout.topMargin: Ui.dp(12)
                    implicitHeight: tileFlow.implicitHeight
                Flow {
                    id: tileFlow
                    objectName: "spellingTiles"
                    width: Math.min(parent.width, board.tiles.length * Ui.dp(52) - Ui.dp(8))
                    x: (parent.width - width) / 2
                    spacing: Ui.dp(8)
                    Repeater {
                        model: board.tiles
                        delegate: TapArea {
                            required property string modelData
                            required property int index
                            readonly property bool used: board.usedTiles.indexOf(index) >= 0
                            objectName: "spellingTile_" + index
                            width: Ui.dp(44)
                            height: Ui.dp(52)
                            ringRadius: Ui.dp(10)
                            enabled: !used
                            opacity: used ? 0.35 : 1
                            onTapped: board.place(index)
                            Rectangle {
                                anchors.fill: parent
                                radius: Ui.dp(10)
                                color: parent.containsMouse && !parent.used ? DesignTokens.withOpacity(DesignTokens.primary, 0.12)
                                                                            : AppColor.themeCardColor
                                border.width: 1
                                border.color: DesignTokens.withOpacity(DesignTokens.primary, 0.45)
                            }
                            Text {
                                anchors.centerIn: parent
                                text: parent.modelData
                                textFormat: Text.PlainText
                                color: AppColor.themeTextColor
                                font.pixelSize: Ui.sp(22)
                                font.bold: true
                            }
                        }
                    }
                }
                }
            }

            // Keyboard mode: the field and its counter.
            ColumnLayout {
                Layout.fillWidth: true
                Layout.topMargin: Ui.dp(20)
                visible: board.keyboardMode
                spacing: Ui.dp(8)
                TextField {
                    id: field
                    objectName: "spellingField"
                    Layout.fillWidth: true
                    focus: board.keyboardMode
                    horizontalAlignment: TextInput.AlignHCenter
                    placeholderText: "请输入单词拼写"
                    font.pixelSize: Ui.sp(24)
                    font.bold: true
                    font.letterSpacing: 4
                    // The answer judged stays as it was while its verdict shows.
                    readOnly: board.verdict !== ""
                    leftPadding: Ui.dp(44)
                    rightPadding: Ui.dp(44)
                    inputMethodHints: Qt.ImhNoPredictiveText | Qt.ImhNoAutoUppercase
                    onTextEdited: board.typed = text
                    onAccepted: board.submit()
                    Component.onCompleted: if (board.keyboardMode) forceActiveFocus()
                    MaterialIcon {
                        anchors { left: parent.left; leftMargin: Ui.dp(12); verticalCenter: parent.verticalCenter }
                        name: "keyboard"
                        size: 22
                        color: AppColor.themeSecondaryTextColor
                    }
                    TapArea {
                        objectName: "spellingFieldClear"
                        anchors { right: parent.right; rightMargin: Ui.dp(8); verticalCenter: parent.verticalCenter }
                        width: Ui.dp(32)
                        height: Ui.dp(32)
                        ringRadius: width / 2
                        visible: field.text !== ""
                        onTapped: board.clear()
                        MaterialIcon {
                            anchors.centerIn: parent
                            name: "clear"
                            size: 20
                            color: AppColor.themeSecondaryTextColor
                        }
                    }
                }
                Text {
                    objectName: "spellingFieldCounter"
                    Layout.alignment: Qt.AlignHCenter
                    text: board.counterText
                    textFormat: Text.PlainText
                    color: board.counterFull ? DesignTokens.primaryText : AppColor.themeSecondaryTextColor
                    font.pixelSize: Ui.sp(13)
                    font.weight: board.counterFull ? Font.DemiBold : Font.Normal
                }
            }

            // The actions.
            RowLayout {
                id: actions
                // "提交答案" twice as wide as "清空".
                readonly property real share: (width - spacing * (board.keyboardMode ? 1 : 2)
                                               - (board.keyboardMode ? 0 : Ui.dp(50))) / 3
                Layout.fillWidth: true
                Layout.topMargin: Ui.dp(20)
                Layout.bottomMargin: Ui.dp(16)
                spacing: Ui.dp(12)
                ProgressiveActionButton {
                    objectName: "spellingClear"
                    Layout.preferredWidth: actions.share
                    text: "清空"
                    icon: "refresh"
                    enabled: board.hasInput && board.verdict === ""
                    onTapped: board.clear()
                }
                ProgressiveActionButton {
                    objectName: "spellingBackspace"
                    visible: !board.keyboardMode
                    Layout.preferredWidth: Ui.dp(50)
                    implicitWidth: Ui.dp(50)
                    icon: "backspace"
                    enabled: board.hasInput && board.verdict === ""
                    onTapped: board.removeLast()
                }
                ProgressiveActionButton {
                    objectName: "spellingSubmit"
                    Layout.fillWidth: true
                    Layout.preferredWidth: actions.share * 2
                    text: "提交答案"
                    filled: true
                    enabled: board.canSubmit
                    onTapped: board.submit()
                }
            }
        }
    }

    // The right answer's banner, over the top of the view.
    Rectangle {
        objectName: "spellingRightBanner"
        anchors { left: parent.left; right: parent.right; top: parent.top; leftMargin: Ui.dp(20); rightMargin: Ui.dp(20); topMargin: Ui.dp(40) }
        visible: board.verdict === "right"
        height: Ui.dp(56)
        radius: Ui.dp(16)
        color: FixedColors.green46
        RowLayout {
            anchors.centerIn: parent
            spacing: Ui.dp(8)
            MaterialIcon { name: "check_circle"; size: 26; color: "white" }
            Text {
                text: "拼写正确！"
                textFormat: Text.PlainText
                color: "white"
                font.pixelSize: Ui.sp(18)
                font.bold: true
            }
        }
    }
}
