import QtQuick
import QtQuick.Layouts
import Queyan.Design
import Queyan.Widgets
import Queyan.Settings

// The alphabet screens' two choices: the letters' pronunciation (the first
// set of clips or the machine's) and the handwriting font. A chip is
// selected while its value is the current one, so a value of neither kind
// selects none; a tap stores it (again, when it was already chosen).
SettingsCardWidget {
    id: tile

    AlphabetSettingsState { id: choices }

    component ChoiceRow: RowLayout {
        id: choiceRow

        property string icon
        property string label
        property string current
        // [label, value] pairs.
        property var options
        signal chosen(string value)

        width: parent.width
        spacing: Ui.dp(8)

        MaterialIcon {
            name: choiceRow.icon
            size: 18
            color: AppColor.themeSecondaryTextColor
        }
        Text {
            Layout.fillWidth: true
            text: choiceRow.label
            textFormat: Text.PlainText
            color: AppColor.themeTextColor
            font.pixelSize: Ui.sp(14)
        }
        Repeater {
            model: choiceRow.options

            SettingsChoice {
                required property var modelData
                objectName: "alphabetChoice-" + modelData[1]
                label: modelData[0]
                labelSize: 13
                selected: choiceRow.current === modelData[1]
                onTapped: choiceRow.chosen(modelData[1])
            }
        }
    }

    objectName: "alphabetSettingsTile"

    Column {
        width: parent.width
        spacing: Ui.dp(12)

        SettingsRowHeader {
            width: parent.width
            icon: "abc"
            title: "字母学习"
        }
        ChoiceRow {
            icon: "record_voice_over"
            label: "发音类型"
            current: choices.pronunciationType
            // The first set is a person's only when real recordings ship;
            // the synthesised one speaks in a female voice.
            options: [[AssetUrls.recordedByPerson("letters") ? "真人" : "女声", "human"], ["机器", "machine"]]
            onChosen: value => choices.choosePronunciationType(value)
        }
        ChoiceRow {
            icon: "font_download"
            label: "手写字体"
            current: choices.handwritingFont
            options: [["Marck", "MarckScript"], ["Great Vibes", "GreatVibes"]]
            onChosen: value => choices.chooseHandwritingFont(value)
        }
    }
}
