import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Queyan.Design
import Queyan.Widgets
import Queyan.LearningRecord

// The selected word beside the list on a wide window.
Flickable {
    id: panel

    property var word
    property LearningRecordController controller

    readonly property bool hideTranslation: controller !== null && controller.hideTranslation
    readonly property var basicRows: {
        if (!word || !controller)
            return []
        const rows = []
        if (word.pronunciation !== null)
            rows.push({ icon: "record_voice_over", label: "发音", value: word.pronunciation })
        if (word.partOfSpeech !== null)
            rows.push({ icon: "category", label: "词性", value: word.partOfSpeech })
        if (word.difficulty !== null)
            rows.push({ icon: "speed", label: "难度", value: controller.difficultyText(word.difficulty) })
        return rows
    }

    objectName: "learnedWordPanel"
    contentHeight: column.implicitHeight + Ui.dp(32)
    clip: true
    ScrollBar.vertical: ScrollBar {}

    ColumnLayout {
        id: column
        x: Ui.dp(16); y: Ui.dp(16)
        width: panel.width - Ui.dp(32)
        spacing: Ui.dp(16)

        RowLayout {
            Layout.fillWidth: true
            ColumnLayout {
                Layout.fillWidth: true
                Label {
                    textFormat: Text.PlainText
                    Layout.fillWidth: true
                    text: panel.word ? panel.word.word : ""
                    font.pixelSize: Ui.sp(32); font.bold: true
                    color: AppColor.themeTextColor
                }
                Label {
                    textFormat: Text.PlainText
                    visible: !panel.hideTranslation
                    text: panel.word ? panel.word.translation : ""
                    font.pixelSize: Ui.sp(20)
                    color: AppColor.themeSecondaryTextColor
                }
            }
            AudioPlayButton {
                objectName: "panelSpeakButton"
                size: Ui.dp(56)
                speakText: panel.word ? panel.word.word : ""
                speakLanguage: "ru"
            }
        }

        CardFrame {
            Layout.fillWidth: true
            visible: panel.basicRows.length > 0
            Repeater {
                model: panel.basicRows
                delegate: RowLayout {
                    required property var modelData
                    spacing: Ui.dp(8)
                    MaterialIcon { name: modelData.icon; size: 18; color: DesignTokens.primaryText }
                    Label { textFormat: Text.PlainText; text: modelData.label + ": " + modelData.value; font.pixelSize: Ui.sp(14); color: AppColor.themeTextColor }
                }
            }
        }

        CardFrame {
            Layout.fillWidth: true
            visible: panel.word !== undefined && panel.word !== null && panel.word.examples !== null && panel.word.examples !== ""
            RowLayout {
                spacing: Ui.dp(6)
                MaterialIcon { name: "format_quote"; size: 20; color: DesignTokens.primaryText }
                Label { textFormat: Text.PlainText; text: "例句"; font.bold: true; font.pixelSize: Ui.sp(16); color: AppColor.themeTextColor }
            }
            Label {
                textFormat: Text.PlainText
                width: parent.width
                text: panel.word && panel.word.examples !== null ? panel.word.examples : ""
                font.italic: true; font.pixelSize: Ui.sp(15)
                wrapMode: Text.Wrap
                color: AppColor.themeTextColor
            }
            Label {
                textFormat: Text.PlainText
                width: parent.width
                visible: !panel.hideTranslation && !!panel.word && panel.word.exampleTranslation !== null
                text: panel.word && panel.word.exampleTranslation !== null ? panel.word.exampleTranslation : ""
                font.pixelSize: Ui.sp(14)
                wrapMode: Text.Wrap
                color: AppColor.themeSecondaryTextColor
            }
        }

        LearnedWordInfoCard {
            Layout.fillWidth: true
            word: panel.word
            controller: panel.controller
        }
    }
}
