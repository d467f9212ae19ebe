import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Queyan.Design
import Queyan.Widgets
import Queyan.LearningRecord
import Queyan.Domain.Dictionary
import Queyan.Domain.Morphology
import Queyan.Domain.Recordings

// One page of the learned-word pager.
Flickable {
    id: content

    property var word
    property LearningRecordController controller
    // The pager's shown page: only it shows the word's recordings, so a
    // neighbour page does not take the one recordings controller away from it.
    property bool current: true

    signal previousRequested()
    signal nextRequested()

    readonly property bool hideTranslation: controller !== null && controller.hideTranslation
    readonly property bool ruzezon: word && controller ? controller.isRuzezonWord(word.word) : false
    readonly property bool hasExamples: word !== undefined && word !== null && word.examples !== null && word.examples !== ""
    readonly property var basicRows: {
        if (!word || !controller)
            return []
        const rows = []
        if (word.partOfSpeech !== null)
            rows.push({ icon: "category", label: "词性", value: word.partOfSpeech })
        if (word.difficulty !== null)
            rows.push({ icon: "speed", label: "难度", value: controller.difficultyText(word.difficulty) })
        return rows
    }

    contentHeight: column.implicitHeight + Ui.dp(32)
    flickableDirection: Flickable.VerticalFlick
    clip: true

    ColumnLayout {
        id: column
        x: Ui.dp(16); y: Ui.dp(16)
        width: content.width - Ui.dp(32)
        spacing: Ui.dp(16)

        RowLayout {
            Layout.fillWidth: true
            MaterialIcon { name: "swipe"; size: 18; color: "grey" }
            Label { textFormat: Text.PlainText; text: "左右滑动切换单词"; font.pixelSize: Ui.sp(13); color: AppColor.themeSecondaryTextColor }
            Item { Layout.fillWidth: true }
            Label {
                textFormat: Text.PlainText
                objectName: "wordDetailPosition"
                text: content.controller ? (content.controller.currentWordIndex + 1) + "/" + content.controller.wordCount : ""
                color: DesignTokens.textOn(FixedColors.violet48, ThemeService.isDarkMode)
                font.bold: true
                font.pixelSize: Ui.sp(14)
            }
        }

        Rectangle {
            objectName: "wordDetailHeader"
            Layout.fillWidth: true
            implicitHeight: header.implicitHeight + Ui.dp(40)
            radius: Ui.dp(20)
            gradient: Gradient {
                GradientStop { position: 0; color: DesignTokens.primary }
                GradientStop { position: 1; color: Qt.darker(DesignTokens.primary, 1.3) }
            }
            ColumnLayout {
                id: header
                anchors.centerIn: parent
                width: parent.width - Ui.dp(32)
                spacing: Ui.dp(10)
                ClickableWord {
                    Layout.fillWidth: true
                    word: content.word ? content.word.word : ""
                    isRuzezon: false
                    color: "white"
                    textAlign: Text.AlignHCenter
                    font.pixelSize: Ui.sp(36)
                    font.bold: true
                    onTap: w => WordQueryBottomSheetManager.openWordQueryBottomSheet(w)
                }
                AudioPlayButton {
                    Layout.alignment: Qt.AlignHCenter
                    size: Ui.dp(48)
                    gradientColors: ["white", "white"]
                    iconColor: DesignTokens.primary
                    speakText: content.word ? content.word.word : ""
                    speakLanguage: "ru"
                }
                Label {
                    textFormat: Text.PlainText
                    objectName: "wordDetailTranslation"
                    Layout.fillWidth: true
                    visible: !content.hideTranslation
                    text: content.word ? content.word.translation : ""
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.Wrap
                    font.pixelSize: Ui.sp(20)
                    color: Qt.rgba(1, 1, 1, 0.9)
                }
                Label {
                    textFormat: Text.PlainText
                    objectName: "wordDetailPronunciation"
                    Layout.fillWidth: true
                    visible: content.ruzezon && content.word.pronunciation !== null && content.word.pronunciation !== ""
                    text: visible ? content.word.pronunciation : ""
                    horizontalAlignment: Text.AlignHCenter
                    font.family: "monospace"
                    font.pixelSize: Ui.sp(18)
                    color: "white"
                }
                WordStressWidget {
                    objectName: "wordDetailStress"
                    Layout.fillWidth: true
                    word: content.ruzezon ? content.word.word : ""
                    fontSize: 18
                    textColor: "white"
                    displayStyle: WordStressDisplayStyle.Minimal
                    alignment: Qt.AlignHCenter
                }
            }
        }

        CardFrame {
            objectName: "wordDetailBasic"
            Layout.fillWidth: true
            RowLayout {
                spacing: Ui.dp(6)
                MaterialIcon { name: "info"; size: 20; color: DesignTokens.primaryText }
                Label { textFormat: Text.PlainText; text: "基本信息"; font.bold: true; font.pixelSize: Ui.sp(16); color: AppColor.themeTextColor }
            }
            Repeater {
                model: content.basicRows
                delegate: RowLayout {
                    required property var modelData
                    spacing: Ui.dp(8)
                    MaterialIcon { name: modelData.icon; size: 18; color: DesignTokens.primaryText }
                    Label { textFormat: Text.PlainText; text: modelData.label + ": " + modelData.value; font.pixelSize: Ui.sp(14); color: AppColor.themeTextColor }
                }
            }
            RowLayout {
                width: parent.width
                visible: !!content.word && content.word.tags.length > 0
                spacing: Ui.dp(6)
                MaterialIcon { name: "sell"; size: 18; color: DesignTokens.primaryText }
                Flow {
                    Layout.fillWidth: true
                    spacing: Ui.dp(6)
                    Repeater {
                        model: content.word ? content.word.tags : []
                        delegate: Rectangle {
                            required property string modelData
                            width: tag.implicitWidth + Ui.dp(14); height: tag.implicitHeight + Ui.dp(6)
                            radius: height / 2
                            color: DesignTokens.withOpacity(DesignTokens.primary, 0.12)
                            Label { textFormat: Text.PlainText; id: tag; anchors.centerIn: parent; text: parent.modelData; font.pixelSize: Ui.sp(12); color: DesignTokens.primaryText }
                        }
                    }
                }
            }
        }

        CardFrame {
            objectName: "wordDetailExamples"
            Layout.fillWidth: true
            visible: content.hasExamples
            RowLayout {
                spacing: Ui.dp(6)
                MaterialIcon { name: "format_quote"; size: 20; color: DesignTokens.primaryText }
                Label { textFormat: Text.PlainText; text: "例句"; font.bold: true; font.pixelSize: Ui.sp(16); color: AppColor.themeTextColor }
            }
            Rectangle {
                width: parent.width
                implicitHeight: exampleRow.implicitHeight + Ui.dp(20)
                radius: Ui.dp(10)
                color: DesignTokens.withOpacity(FixedColors.violet48, 0.1)
                RowLayout {
                    id: exampleRow
                    anchors.fill: parent
                    anchors.margins: Ui.dp(10)
                    Label {
                        textFormat: Text.PlainText
                        Layout.fillWidth: true
                        text: content.hasExamples ? content.word.examples : ""
                        font.italic: true; font.pixelSize: Ui.sp(16)
                        wrapMode: Text.Wrap
                        color: AppColor.themeTextColor
                    }
                    AudioPlayButton {
                        size: Ui.dp(32)
                        speakText: content.hasExamples ? content.word.examples : ""
                        speakLanguage: "ru"
                    }
                }
            }
            Rectangle {
                objectName: "wordDetailExampleTranslation"
                width: parent.width
                visible: !content.hideTranslation && !!content.word && content.word.exampleTranslation !== null
                implicitHeight: exampleTranslation.implicitHeight + Ui.dp(16)
                radius: Ui.dp(8)
                color: DesignTokens.withOpacity("grey", 0.12)
                Label {
                    textFormat: Text.PlainText
                    id: exampleTranslation
                    anchors.fill: parent; anchors.margins: Ui.dp(8)
                    text: content.word && content.word.exampleTranslation !== null ? content.word.exampleTranslation : ""
                    wrapMode: Text.Wrap
                    font.pixelSize: Ui.sp(15)
                    color: AppColor.themeSecondaryTextColor
                }
            }
        }

        CardFrame {
            objectName: "wordDetailRecordings"
            Layout.fillWidth: true
            RowLayout {
                spacing: Ui.dp(6)
                MaterialIcon { name: "people"; size: 20; color: DesignTokens.themeColor }
                Label { textFormat: Text.PlainText; text: "用户发音"; font.bold: true; font.pixelSize: Ui.sp(16); color: AppColor.themeTextColor }
            }
            Loader {
                width: parent.width
                height: Ui.dp(300)
                active: content.current && !!content.word
                sourceComponent: WordPronunciationTab {
                    wordId: content.word.wordId
                    wordText: content.word.word
                }
            }
        }

        CaseRelationSimpleWidget {
            objectName: "wordDetailCaseRelations"
            Layout.fillWidth: true
            word: content.ruzezon ? content.word.word : ""
            partOfSpeech: content.word && content.word.partOfSpeech !== null ? content.word.partOfSpeech : ""
            onWordTap: w => WordQueryBottomSheetManager.openWordQueryBottomSheet(w)
        }

        DeclensionWidget {
            objectName: "wordDetailDeclension"
            onWordTap: w => WordQueryBottomSheetManager.openWordQueryBottomSheet(w)
            Layout.fillWidth: true
            visible: content.ruzezon
            word: content.ruzezon ? content.word.word : ""
        }

        LearnedWordInfoCard {
            Layout.fillWidth: true
            word: content.word
            controller: content.controller
            detailed: true
        }

        RowLayout {
            Layout.fillWidth: true
            spacing: Ui.dp(12)
            StepButton {
                objectName: "previousWord"
                text: "上一个"
                iconName: "arrow_back"
                enabled: content.controller !== null && content.controller.hasPreviousWord
                onClicked: content.previousRequested()
            }
            StepButton {
                objectName: "nextWord"
                text: "下一个"
                enabled: content.controller !== null && content.controller.hasNextWord
                onClicked: content.nextRequested()
            }
        }
    }

    // Filled while it leads somewhere. The window gives every control its
    // background and primary colour explicitly, which a highlighted button
    // would take as its fill and its text: both are set here.
    component StepButton: Button {
        id: step
        property string iconName
        readonly property color labelColor: enabled ? DesignTokens.readable("white", DesignTokens.primary, 4.5)
                                                    : Material.hintTextColor
        Layout.fillWidth: true
        Layout.preferredWidth: 1
        highlighted: enabled
        Material.background: enabled ? DesignTokens.primary : undefined
        contentItem: Item {
            implicitWidth: stepRow.implicitWidth
            implicitHeight: stepRow.implicitHeight
            Row {
                id: stepRow
                anchors.centerIn: parent
                spacing: Ui.dp(6)
                MaterialIcon {
                    anchors.verticalCenter: parent.verticalCenter
                    visible: step.iconName !== ""
                    name: step.iconName
                    size: 18
                    color: step.labelColor
                }
                Text {
                    textFormat: Text.PlainText
                    objectName: "stepButtonLabel"
                    anchors.verticalCenter: parent.verticalCenter
                    text: step.text
                    font: step.font
                    color: step.labelColor
                }
            }
        }
        Keys.onReturnPressed: clicked()
        Keys.onEnterPressed: clicked()
        FocusRing { shown: parent.visualFocus; cornerRadius: 4 }
    }
}
