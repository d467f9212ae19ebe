pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Queyan.Framework
import Queyan.Design
import Queyan.Widgets
import Queyan.Domain.Learning
import Queyan.TraditionalLearning

// The sentence exercise: rebuild the sentence, or fill its blanks, from the
// word bank; checked position by position, reported once.
Item {
    id: root
    objectName: "sentenceReconstruction"

    // Also as its serialised form (id, originalSentence, translation, words,
    // type, blankIndices, audioUrl).
    property sentenceReconstructionData sentenceData
    // function(result): result is a sentenceReconstructionResult.
    property var onCompleted: null
    // function(): speaks the whole sentence.
    property var onPlayAudio: null

    readonly property bool dark: ThemeService.isDarkMode
    readonly property SentenceReconstructionModel model: exercise

    SentenceReconstructionModel {
        id: exercise
        sentenceData: root.sentenceData
        onCompleted: result => {
            if (typeof root.onCompleted === "function")
                root.onCompleted(result)
        }
    }

    opacity: 0
    Component.onCompleted: opening.start()
    ParallelAnimation {
        id: opening
        NumberAnimation { target: root; property: "opacity"; from: 0; to: 1; duration: Navigator.animated ? 300 : 0 }
        NumberAnimation { target: slide; property: "y"; from: Ui.dp(30); to: 0; duration: Navigator.animated ? 300 : 0; easing.type: Easing.OutCubic }
    }

    Flickable {
        id: flick
        anchors.fill: parent
        contentHeight: column.implicitHeight + Ui.dp(32)
        boundsBehavior: Flickable.StopAtBounds
        clip: true
        ScrollBar.vertical: ScrollBar {}

        Item {
            id: slide
            width: flick.width
            height: column.implicitHeight

            ColumnLayout {
                id: column
                y: Ui.dp(16)
                width: Math.min(parent.width - Ui.dp(32), Ui.dp(720))
                anchors.horizontalCenter: parent.horizontalCenter
                spacing: Ui.dp(16)

                RowLayout {
                    Layout.fillWidth: true
                    Text {
                        textFormat: Text.PlainText
                        objectName: "exerciseKind"
                        Layout.fillWidth: true
                        text: exercise.isFillInBlank ? "填空练习" : "句子重组"
                        color: AppColor.themeTextColor
                        font.pixelSize: Ui.sp(18)
                        font.weight: Font.Bold
                    }
                    Rectangle {
                        implicitWidth: Ui.dp(40)
                        implicitHeight: Ui.dp(40)
                        radius: width / 2
                        color: DesignTokens.withOpacity(ThemeService.primaryColor, 0.12)
                        MaterialIcon { anchors.centerIn: parent; name: "volume_up"; size: 22; color: ThemeService.primaryColor }
                        TapArea {
                            objectName: "sentenceAudioButton"
                            anchors.fill: parent
                            ringRadius: parent.radius
                            onTapped: {
                                if (typeof root.onPlayAudio === "function")
                                    root.onPlayAudio()
                            }
                        }
                    }
                }

                CardFrame {
                    Layout.fillWidth: true
                    spacing: Ui.dp(8)
                    Text {
                        textFormat: Text.PlainText
                        text: "提示"
                        color: AppColor.themeSecondaryTextColor
                        font.pixelSize: Ui.sp(13)
                    }
                    Text {
                        textFormat: Text.PlainText
                        objectName: "sentenceTranslation"
                        width: parent.width
                        text: exercise.translation
                        color: AppColor.themeTextColor
                        font.pixelSize: Ui.sp(18)
                        font.weight: Font.DemiBold
                        wrapMode: Text.Wrap
                    }
                    Text {
                        textFormat: Text.PlainText
                        width: parent.width
                        text: exercise.isFillInBlank ? "请根据中文意思，选择正确的单词填入空白处"
                                                     : "请根据中文意思，将下方打乱的俄语单词重新排列成正确的句子"
                        color: AppColor.themeSecondaryTextColor
                        font.pixelSize: Ui.sp(13)
                        wrapMode: Text.Wrap
                    }
                }

                Text {
                    textFormat: Text.PlainText
                    text: "你的答案"
                    color: AppColor.themeTextColor
                    font.pixelSize: Ui.sp(15)
                    font.weight: Font.DemiBold
                }
                Flow {
                    id: answerFlow
                    Layout.fillWidth: true
                    spacing: Ui.dp(8)

                    Repeater {
                        model: exercise.answerSlots
                        delegate: Rectangle {
                            id: slot
                            required property sentenceAnswerSlot modelData
                            required property int index
                            readonly property bool wrong: exercise.checked && !modelData.right

                            objectName: "answerSlot" + index
                            implicitWidth: Math.max(Ui.dp(64), slotText.implicitWidth + Ui.dp(24))
                            implicitHeight: Ui.dp(40)
                            radius: Ui.dp(10)
                            color: exercise.checked ? (slot.modelData.right ? FixedColors.green59 : FixedColors.red52)
                                   : slot.modelData.filled ? ThemeService.primaryColor : "transparent"
                            border.width: drop.containsDrag ? Ui.dp(2) : Ui.dp(1)
                            border.color: drop.containsDrag ? ThemeService.primaryColor
                                          : DesignTokens.tones.wordTileEdge

                            Text {
                                textFormat: Text.PlainText
                                id: slotText
                                anchors.centerIn: parent
                                text: slot.modelData.filled ? slot.modelData.text : slot.modelData.placeholder ? "____" : ""
                                color: slot.modelData.filled || exercise.checked ? "white" : AppColor.themeSecondaryTextColor
                                font.pixelSize: Ui.sp(16)
                            }
                            TapArea {
                                anchors.fill: parent
                                enabled: slot.modelData.filled && !exercise.checked
                                ringRadius: slot.radius
                                onTapped: exercise.removeFromSlot(slot.index)
                            }
                            DropArea {
                                id: drop
                                anchors.fill: parent
                                keys: ["sentence-word"]
                                onDropped: drag => exercise.placeFromBank(drag.source.index)
                            }
                        }
                    }
                }

                Text {
                    textFormat: Text.PlainText
                    text: "选择单词"
                    color: AppColor.themeTextColor
                    font.pixelSize: Ui.sp(15)
                    font.weight: Font.DemiBold
                }
                Flow {
                    Layout.fillWidth: true
                    spacing: Ui.dp(8)

                    Repeater {
                        model: exercise.bankWords
                        delegate: Item {
                            id: holder
                            required property string modelData
                            required property int index
                            implicitWidth: chip.width
                            implicitHeight: chip.height

                            Rectangle {
                                id: chip
                                readonly property int index: holder.index
                                objectName: "bankWord" + holder.index
                                width: chipText.implicitWidth + Ui.dp(28)
                                height: Ui.dp(40)
                                radius: Ui.dp(10)
                                color: DesignTokens.tones.card
                                border.width: Ui.dp(1)
                                border.color: DesignTokens.withOpacity(ThemeService.primaryColor, 0.35)
                                opacity: dragArea.drag.active ? 0.8 : 1
                                Drag.active: dragArea.drag.active
                                Drag.keys: ["sentence-word"]
                                Drag.source: chip
                                Drag.hotSpot.x: width / 2
                                Drag.hotSpot.y: height / 2

                                Text {
                                    textFormat: Text.PlainText
                                    id: chipText
                                    anchors.centerIn: parent
                                    text: holder.modelData
                                    color: AppColor.themeTextColor
                                    font.pixelSize: Ui.sp(16)
                                }
                                MouseArea {
                                    id: dragArea
                                    anchors.fill: parent
                                    enabled: !exercise.checked
                                    cursorShape: Qt.PointingHandCursor
                                    drag.target: exercise.checked ? null : chip
                                    onClicked: exercise.placeFromBank(holder.index)
                                    onReleased: {
                                        if (drag.active)
                                            chip.Drag.drop()
                                        chip.x = 0
                                        chip.y = 0
                                    }
                                }
                            }
                        }
                    }
                }

                Button {
                    id: action
                    objectName: "sentenceActionButton"
                    Layout.fillWidth: true
                    Layout.topMargin: Ui.dp(8)
                    Layout.preferredHeight: Ui.dp(50)
                    enabled: exercise.checked ? !exercise.reported : exercise.canSubmit
                    text: exercise.checked ? "继续" : "检查答案"
                    font.pixelSize: Ui.sp(16)
                    contentItem: Text {
                        textFormat: Text.PlainText
                        text: action.text
                        font: action.font
                        color: "white"
                        horizontalAlignment: Text.AlignHCenter
                        verticalAlignment: Text.AlignVCenter
                    }
                    background: Rectangle {
                        radius: Ui.dp(12)
                        color: action.enabled ? ThemeService.primaryColor : FixedColors.grey77
                    }
                    onClicked: exercise.checked ? exercise.continueNow() : exercise.check()
                }
            }
        }
    }
}
