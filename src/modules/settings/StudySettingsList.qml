import QtQuick
import Queyan.Design
import Queyan.Widgets
import Queyan.Settings

// One list of the study settings page, top to bottom: the phone layout's
// "basic" and "advanced" tabs, or a category of the large layout ("0" to "5").
// Any other name shows the advanced list, as the phone does for an index
// left from the large layout.
Column {
    id: list

    property string which: "basic"
    property Item backdrop

    objectName: "studySettingsList-" + which

    Loader {
        id: entries
        objectName: "studySettingsEntries"
        width: parent.width
        sourceComponent: {
            switch (list.which) {
            case "basic": return basic
            case "0": return goal
            case "1": return speech
            case "2": return playback
            case "3": return appearance
            case "4": return special
            case "5": return system
            default: return advanced
            }
        }
    }

    Component {
        id: basic
        Column {
            GoalTile {}
            SpeechPanel {}
            Toggle { kind: "traditionalAutoplayMode" }
            Toggle { kind: "flashcardAutoplayMode" }
            Toggle { kind: "flashcardFrontShowChinese" }
            Toggle { kind: "simultaneousAudio" }
            Toggle { kind: "spelling" }
            Toggle { kind: "progressiveSpellingSkipped" }
            Toggle { kind: "progressiveSpellingKeyboard" }
            Toggle { kind: "listeningSpellingMode" }
            WordsPerGroupTile { width: parent.width; backdrop: list.backdrop }
            Toggle { kind: "morphologyAnalysis" }
            Toggle { kind: "rootAnalysis" }
            Toggle { kind: "pronunciationSharing" }
            Toggle { kind: "caseRelation" }
            Toggle { kind: "progressivePreviewTranslationHidden" }
        }
    }
    Component {
        id: advanced
        Column {
            GreetingBannerTile { width: parent.width; backdrop: list.backdrop }
            MarketingPosterTile { width: parent.width; backdrop: list.backdrop }
            BadgeNotificationTile { width: parent.width; backdrop: list.backdrop }
            StudyReminderTile { width: parent.width; backdrop: list.backdrop }
            RetentionNotificationTile { width: parent.width; backdrop: list.backdrop }
            ThemeSettingsWidget { width: parent.width; backdrop: list.backdrop }
            FontSizeSettingsWidget { width: parent.width; backdrop: list.backdrop }
            HapticSettingsWidget { width: parent.width; backdrop: list.backdrop }
            Toggle { kind: "pronunciationSharing" }
            AlphabetSettingsWidget { width: parent.width; backdrop: list.backdrop }
            AccountSlot {}
            ClearCacheTile { width: parent.width; backdrop: list.backdrop }
            EbbinghausAlgorithmWidget { width: parent.width; backdrop: list.backdrop }
        }
    }
    Component {
        id: goal
        Column {
            GoalTile {}
        }
    }
    Component {
        id: speech
        Column {
            SpeechPanel {}
        }
    }
    Component {
        id: playback
        Column {
            Toggle { kind: "traditionalAutoplayMode" }
            Toggle { kind: "flashcardAutoplayMode" }
            Toggle { kind: "flashcardFrontShowChinese" }
            Toggle { kind: "simultaneousAudio" }
            Toggle { kind: "spelling" }
            Toggle { kind: "progressiveSpellingSkipped" }
            Toggle { kind: "listeningSpellingMode" }
            Toggle { kind: "morphologyAnalysis" }
            Toggle { kind: "rootAnalysis" }
        }
    }
    Component {
        id: appearance
        Column {
            GreetingBannerTile { width: parent.width; backdrop: list.backdrop }
            MarketingPosterTile { width: parent.width; backdrop: list.backdrop }
            BadgeNotificationTile { width: parent.width; backdrop: list.backdrop }
            StudyReminderTile { width: parent.width; backdrop: list.backdrop }
            RetentionNotificationTile { width: parent.width; backdrop: list.backdrop }
            ThemeSettingsWidget { width: parent.width; backdrop: list.backdrop }
            FontSizeSettingsWidget { width: parent.width; backdrop: list.backdrop }
            HapticSettingsWidget { width: parent.width; backdrop: list.backdrop }
            Toggle { kind: "pronunciationSharing" }
            Toggle { kind: "caseRelation" }
            Toggle { kind: "progressivePreviewTranslationHidden" }
        }
    }
    Component {
        id: special
        Column {
            AlphabetSettingsWidget { width: parent.width; backdrop: list.backdrop }
        }
    }
    Component {
        id: system
        Column {
            AccountSlot {}
            ClearCacheTile { width: parent.width; backdrop: list.backdrop }
            EbbinghausAlgorithmWidget { width: parent.width; backdrop: list.backdrop }
        }
    }

    component Toggle: StudySettingToggle {
        width: parent ? parent.width : 0
        backdrop: list.backdrop
    }
    // The speech panel keeps its own state: it reads the speech settings once, as it is made.
    component GoalTile: Item {
        width: parent ? parent.width : 0
        implicitHeight: goalTile.implicitHeight + Ui.dp(12)
        LearningGoalSettingsWidget { id: goalTile; width: parent.width }
    }
    component SpeechPanel: Item {
        width: parent ? parent.width : 0
        implicitHeight: panel.implicitHeight + Ui.dp(12)
        HybridTtsSettingsWidget { id: panel; width: parent.width }
    }
    component AccountSlot: AccountSettingsWidget { width: parent ? parent.width : 0; backdrop: list.backdrop }
}
