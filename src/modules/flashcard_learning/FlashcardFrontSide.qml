import QtQuick
import QtQuick.Layouts
import Queyan.Design
import Queyan.Widgets
import Queyan.Domain.Dictionary
import Queyan.Domain.Learning
import Queyan.Domain.Morphology
import Queyan.FlashcardLearning

// A flashcard's front: the word or sentence (or, by the setting, its
// Chinese meaning), its handwriting, pronunciation and stress, the speaker
// button, and across the top the progress label or, while dragged, the
// drag hint.
Item {
    id: front

    property flashcardData flashcard
    property flashcardFaces faces
    property bool sentenceMode: false
    property flashcardDragFeedback feedback
    property bool ownAudio: true

    readonly property bool dark: ThemeService.isDarkMode
    readonly property color hintColor: feedback.side > 0 ? FixedColors.green57 : FixedColors.red52

    signal playWord()

    ColumnLayout {
        anchors.centerIn: parent
        width: parent.width - Ui.dp(48)
        spacing: Ui.dp(16)

        Rectangle {
            objectName: "frontChineseBox"
            visible: front.faces.showsChinese
            Layout.fillWidth: true
            implicitHeight: chinese.implicitHeight + Ui.dp(32)
            radius: Ui.dp(16)
            color: DesignTokens.withOpacity(DesignTokens.primary, front.dark ? 0.16 : 0.08)
            Text {
                id: chinese
                objectName: "frontChineseText"
                anchors.centerIn: parent
                width: parent.width - Ui.dp(32)
                text: ShownText.clip(front.faces.chineseText, ShownText.line)
                textFormat: Text.PlainText
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
                color: DesignTokens.primaryText
                font.pixelSize: Ui.sp(front.sentenceMode ? 20 : 26)
                font.weight: Font.Bold
            }
        }
        ClickableWord {
            objectName: "frontWord"
            visible: !front.faces.showsChinese && !front.sentenceMode
            Layout.fillWidth: true
            word: front.faces.mainText
            textAlign: Text.AlignHCenter
            font.pixelSize: Ui.sp(32)
            font.weight: Font.Black
            color: AppColor.themeTextColor
            onTap: w => WordQueryBottomSheetManager.openWordQueryBottomSheet(w)
        }
        ClickableText {
            objectName: "frontSentence"
            visible: !front.faces.showsChinese && front.sentenceMode
            Layout.fillWidth: true
            text: front.faces.mainText
            textAlign: Text.AlignHCenter
            font.pixelSize: Ui.sp(20)
            font.weight: Font.DemiBold
            color: AppColor.themeTextColor
            onWordTap: w => WordQueryBottomSheetManager.openWordQueryBottomSheet(w)
        }
        SimpleHandwritingWidget {
            objectName: "frontHandwriting"
            visible: front.faces.handwriting
            Layout.fillWidth: true
            text: front.faces.handwriting ? front.faces.mainText : ""
            fontSize: front.sentenceMode ? 18 : 22
            color: DesignTokens.primaryText
            textAlign: Text.AlignHCenter
        }
        Rectangle {
            objectName: "frontPronunciationPanel"
            visible: front.faces.pronunciationPanel
            Layout.fillWidth: true
            implicitHeight: panel.implicitHeight + Ui.dp(20)
            radius: Ui.dp(12)
            color: DesignTokens.withOpacity(DesignTokens.primary, front.dark ? 0.08 : 0.04)
            ColumnLayout {
                id: panel
                anchors.centerIn: parent
                width: parent.width - Ui.dp(20)
                spacing: Ui.dp(6)
                PronunciationDisplayWidget {
                    Layout.fillWidth: true
                    pronunciation: front.flashcard.pronunciation
                    word: front.faces.mainText
                    language: "ru"
                    showIpa: true
                    compact: true
                    minimal: true
                }
                WordStressWidget {
                    objectName: "frontStress"
                    Layout.fillWidth: true
                    word: front.faces.pronunciationPanel ? front.faces.mainText : ""
                    fontSize: 14
                    displayStyle: WordStressDisplayStyle.Minimal
                    showLoading: false
                    showCopyButton: false
                    alignment: Qt.AlignHCenter
                }
            }
        }
        AudioPlayButton {
            objectName: "frontPlayButton"
            Layout.alignment: Qt.AlignHCenter
            size: Ui.dp(56)
            gradientColors: [DesignTokens.primary, DesignTokens.secondary]
            speakText: front.ownAudio ? front.faces.mainText : ""
            speakLanguage: "ru"
            onTapped: if (!front.ownAudio) front.playWord()
        }
    }

    // The top edge: the progress label at rest, the drag hint while dragged.
    Rectangle {
        objectName: "frontProgressLabel"
        visible: !front.feedback.hint && front.flashcard.progressLabel !== ""
        x: Ui.dp(16)
        y: Ui.dp(16)
        implicitWidth: progress.implicitWidth + Ui.dp(20)
        implicitHeight: progress.implicitHeight + Ui.dp(8)
        radius: height / 2
        color: DesignTokens.withOpacity(DesignTokens.primary, 0.1)
        Text {
            id: progress
            anchors.centerIn: parent
            text: front.flashcard.progressLabel
            textFormat: Text.PlainText
            color: DesignTokens.primaryText
            font.pixelSize: Ui.sp(12)
            font.bold: true
        }
    }
    Rectangle {
        objectName: "frontDragHint"
        visible: front.feedback.hint
        anchors.horizontalCenter: parent.horizontalCenter
        y: Ui.dp(16)
        implicitWidth: hintRow.implicitWidth + Ui.dp(24)
        implicitHeight: hintRow.implicitHeight + Ui.dp(12)
        radius: height / 2
        color: DesignTokens.withOpacity(front.hintColor, 0.1 + 0.1 * front.feedback.amount)
        border.width: 1
        border.color: DesignTokens.withOpacity(front.hintColor, 0.8 * front.feedback.amount)
        Row {
            id: hintRow
            anchors.centerIn: parent
            spacing: Ui.dp(6)
            opacity: 0.8 + 0.2 * front.feedback.amount
            MaterialIcon {
                anchors.verticalCenter: parent.verticalCenter
                name: front.feedback.side > 0 ? "check_circle" : "cancel"
                size: 18
                color: DesignTokens.readable(front.hintColor, DesignTokens.tones.card, 3)
            }
            Text {
                objectName: "frontDragHintText"
                anchors.verticalCenter: parent.verticalCenter
                text: front.feedback.side > 0 ? "已掌握" : "未掌握"
                textFormat: Text.PlainText
                color: DesignTokens.readable(front.hintColor, DesignTokens.tones.card, 4.5)
                font.pixelSize: Ui.sp(14)
                font.bold: true
            }
        }
    }
}
