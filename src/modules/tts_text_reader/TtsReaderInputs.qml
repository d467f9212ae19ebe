import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Queyan.Design
import Queyan.Widgets
import Queyan.TtsTextReader

// The mode switch and the input cards of the chosen mode. Switching keeps
// every text.
ColumnLayout {
    id: inputs

    property TtsTextReaderController controller
    property bool larger: false
    readonly property bool split: controller ? controller.isSplitMode : false

    spacing: Ui.dp(12)

    Rectangle {
        Layout.fillWidth: true
        implicitHeight: Ui.dp(48)
        radius: Ui.dp(12)
        color: DesignTokens.withOpacity(DesignTokens.primary, 0.08)

        Rectangle {
            x: Ui.dp(4) + (inputs.split ? parent.width / 2 - Ui.dp(4) : 0)
            y: Ui.dp(4)
            width: parent.width / 2 - Ui.dp(4)
            height: parent.height - Ui.dp(8)
            radius: Ui.dp(10)
            color: DesignTokens.primary
            Behavior on x { NumberAnimation { duration: 200 } }
        }
        Row {
            anchors.fill: parent
            Repeater {
                model: [{split: false, icon: "text_fields", text: "混合输入", name: "Mixed"},
                        {split: true, icon: "translate", text: "分开输入", name: "Split"}]
                Item {
                    id: modeButton
                    required property var modelData
                    readonly property bool selected: inputs.split === modelData.split
                    objectName: "ttsMode" + modelData.name
                    width: parent.width / 2
                    height: parent.height
                    RowLayout {
                        anchors.centerIn: parent
                        spacing: Ui.dp(6)
                        MaterialIcon {
                            name: modeButton.modelData.icon
                            size: 18
                            color: modeButton.selected ? "white" : AppColor.themeTextColor
                        }
                        Label {
                            textFormat: Text.PlainText
                            text: modeButton.modelData.text
                            font.pixelSize: Ui.sp(14)
                            font.bold: modeButton.selected
                            color: modeButton.selected ? "white" : AppColor.themeTextColor
                        }
                    }
                    TapArea {
                        anchors.fill: parent
                        onTapped: if (inputs.controller) inputs.controller.isSplitMode = modeButton.modelData.split
                    }
                }
            }
        }
    }

    TtsInputCard {
        visible: !inputs.split
        objectName: "ttsMixedInput"
        Layout.fillWidth: true
        input: inputs.controller ? inputs.controller.mixedController : null
        icon: "edit_note"
        title: "文本输入"
        line: "支持中文与俄语混合输入"
        hint: "请输入要朗读的文本..."
        accent: FixedColors.blue60
        larger: inputs.larger
    }
    // The split mode's two cards are built when it is first chosen: most
    // visits read one mixed text.
    Loader {
        Layout.fillWidth: true
        visible: inputs.split
        active: inputs.split || item !== null
        sourceComponent: ColumnLayout {
            spacing: inputs.spacing

            TtsInputCard {
                objectName: "ttsChineseInput"
                Layout.fillWidth: true
                input: inputs.controller ? inputs.controller.chineseController : null
                icon: "translate"
                title: "中文输入"
                line: "仅输入中文内容"
                hint: "请输入中文内容..."
                accent: FixedColors.red52
                larger: inputs.larger
            }
            TtsInputCard {
                objectName: "ttsRussianInput"
                Layout.fillWidth: true
                input: inputs.controller ? inputs.controller.russianController : null
                icon: "language"
                title: "俄语输入"
                line: "仅输入俄语内容"
                hint: "Введите русский текст..."
                accent: DesignTokens.secondary
                larger: inputs.larger
            }
        }
    }
}
