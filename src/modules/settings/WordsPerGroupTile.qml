import QtQuick
import QtQuick.Layouts
import Queyan.Framework
import Queyan.Design
import Queyan.Widgets
import Queyan.Domain.Settings
import Queyan.Settings

// The progressive mode's words per group: 5, 10, 15 or 20. The tapped choice
// shows at once; the controller stores it (again, when it was already the
// one) and toasts. A count changed elsewhere shows too.
SettingsCardWidget {
    id: tile

    property StudySettingsController controller: StudySettings.controller()
    property int selected: controller ? controller.progressiveWordsPerGroup : 5

    function choose(count) {
        selected = count
        const settings = StudySettings.controller()
        if (settings)
            settings.setProgressiveWordsPerGroup(count)
        // From now on the controller's value again, whatever it made of the choice.
        selected = Qt.binding(() => controller ? controller.progressiveWordsPerGroup : 5)
    }

    objectName: "wordsPerGroupTile"

    Column {
        width: parent.width
        spacing: Ui.dp(16)

        SettingsRowHeader {
            width: parent.width
            icon: "groups"
            title: "渐进式学习每组单词数"
            subtitle: "调整每组学习的单词数量，当前：" + tile.selected + " 个/组"
        }
        RowLayout {
            width: parent.width
            spacing: Ui.dp(8)

            Repeater {
                model: [5, 10, 15, 20]

                SettingsChoice {
                    required property int modelData
                    objectName: "wordsPerGroupChoice-" + modelData
                    Layout.fillWidth: true
                    Layout.preferredWidth: 1
                    label: String(modelData)
                    selected: tile.selected === modelData
                    onTapped: tile.choose(modelData)
                }
            }
        }
    }
}
