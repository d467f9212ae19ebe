import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Queyan.Design
import Queyan.Widgets
import Queyan.Settings
// The study settings' switches, each flipping the study settings of the signed-in user (or the device).
Window {
    width: 1100; height: 800
    Material.theme: ThemeService.isDarkMode ? Material.Dark : Material.Light
    AppBackground { id: background; anchors.fill: parent }
    Flickable {
        anchors.fill: parent
        contentHeight: column.height + 48
        Grid {
            id: column
            x: 20; y: 24
            width: parent.width - 40
            columns: 2
            columnSpacing: 20
            Repeater {
                model: ["traditionalAutoplayMode", "flashcardAutoplayMode", "flashcardFrontShowChinese",
                    "simultaneousAudio", "spelling", "progressiveSpellingSkipped", "progressiveSpellingKeyboard",
                    "listeningSpellingMode", "morphologyAnalysis", "rootAnalysis", "pronunciationSharing",
                    "caseRelation", "progressivePreviewTranslationHidden"]
                StudySettingToggle {
                    required property string modelData
                    kind: modelData
                    width: (column.width - column.columnSpacing) / 2
                    backdrop: background
                }
            }
        }
    }
    NoticeHost { anchors.fill: parent }
}
