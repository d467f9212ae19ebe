import QtQuick
import QtQuick.Layouts
import Queyan.Design
import Queyan.Domain.Dictionary
import Queyan.Domain.Morphology

// The declension panel of a progressive word card; none for an empty word.
// The panel follows the word and drops the answers of the one before.
Loader {
    id: section

    property string word

    Layout.fillWidth: true
    active: word !== ""
    visible: active
    sourceComponent: Rectangle {
        implicitHeight: declension.implicitHeight + Ui.dp(24)
        radius: Ui.dp(16)
        color: DesignTokens.withOpacity(DesignTokens.primary, ThemeService.isDarkMode ? 0.1 : 0.05)
        DeclensionWidget {
            id: declension
            x: Ui.dp(12)
            y: Ui.dp(12)
            width: parent.width - Ui.dp(24)
            word: section.word
            onWordTap: word => WordQueryBottomSheetManager.openWordQueryBottomSheet(word)
        }
    }
}
