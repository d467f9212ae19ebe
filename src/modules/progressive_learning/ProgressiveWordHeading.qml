import QtQuick
import QtQuick.Layouts
import Queyan.Design
import Queyan.Widgets
import Queyan.Domain.Dictionary
import Queyan.Domain.Morphology

// The word at the top of a progressive word card: the tappable spelling, the
// same word in the handwriting face, on the preview its stress, and the
// play button.
ColumnLayout {
    id: heading

    property string word
    property string language: "ru"
    property real wordSize: 32
    property int wordWeight: Font.Bold
    property bool wordInPrimary: true
    property real scriptSize: 28
    property real playSize: 48
    property bool showStress: false

    spacing: Ui.dp(8)

    ClickableWord {
        objectName: "stageWord"
        Layout.fillWidth: true
        word: heading.word
        isRuzezon: heading.language === "ru"
        textAlign: Text.AlignHCenter
        font.pixelSize: Ui.sp(heading.wordSize)
        font.weight: heading.wordWeight
        color: heading.wordInPrimary ? DesignTokens.primaryText : AppColor.themeTextColor
        onTap: word => WordQueryBottomSheetManager.openWordQueryBottomSheet(word)
    }
    Text {
        objectName: "stageScriptWord"
        Layout.fillWidth: true
        horizontalAlignment: Text.AlignHCenter
        text: heading.word
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        font.family: "Marck Script"
        font.pixelSize: Ui.sp(heading.scriptSize)
        color: AppColor.themeSecondaryTextColor
    }
    WordStressWidget {
        objectName: "stageWordStress"
        Layout.fillWidth: true
        visible: heading.showStress
        word: heading.showStress ? heading.word : ""
        fontSize: 18
        textColor: DesignTokens.primaryText
        showLoading: false
        showCopyButton: false
        displayStyle: WordStressDisplayStyle.Standard
        alignment: Qt.AlignHCenter
    }
    AudioPlayButton {
        objectName: "stagePlayButton"
        Layout.alignment: Qt.AlignHCenter
        size: Ui.dp(heading.playSize)
        icon: "volume_up"
        speakText: heading.word
        speakLanguage: heading.language
    }
}
