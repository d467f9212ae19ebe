import QtQuick
import QtQuick.Layouts
import Queyan.Design
import Queyan.Widgets
import Queyan.ProgressiveLearning

// The preview's three ratings, know, vague and unknown: a row of square
// tiles under the card, or wide rows in the side panel (`vertical`).
ColumnLayout {
    id: buttons

    required property ProgressiveLearningController controller
    property bool vertical: false

    readonly property bool dark: ThemeService.isDarkMode
    readonly property var choices: [
        { label: "认识", color: FixedColors.green57, icon: "check", description: "我完全掌握这个单词", name: "know" },
        { label: "模糊", color: FixedColors.orange67, icon: "question_mark", description: "有点印象但不确定", name: "vague" },
        { label: "不认识", color: FixedColors.red52, icon: "close", description: "完全不认识这个单词", name: "unknown" }
    ]

    objectName: vertical ? "verticalChoiceButtons" : "inlineChoiceButtons"
    spacing: Ui.dp(12)

    ColumnLayout {
        visible: buttons.vertical
        Layout.fillWidth: true
        Layout.bottomMargin: Ui.dp(8)
        spacing: Ui.dp(4)
        RowLayout {
            spacing: Ui.dp(8)
            MaterialIcon { name: "touch_app"; size: 22; color: DesignTokens.iconOn(DesignTokens.primary, buttons.dark) }
            Text {
                text: "请选择"
                textFormat: Text.PlainText
                color: AppColor.themeTextColor
                font.pixelSize: Ui.sp(18)
                font.bold: true
            }
        }
        Text {
            text: "您对此单词的熟悉程度"
            textFormat: Text.PlainText
            color: AppColor.themeSecondaryTextColor
            font.pixelSize: Ui.sp(13)
        }
    }

    GridLayout {
        Layout.fillWidth: true
        columns: buttons.vertical ? 1 : 3
        rowSpacing: Ui.dp(12)
        columnSpacing: Ui.dp(20)

        Repeater {
            model: buttons.choices
            delegate: TapArea {
                id: choice
                required property var modelData
                required property int index
                readonly property color tint: modelData.color
                readonly property color ink: DesignTokens.textOn(tint, buttons.dark)

                objectName: (buttons.vertical ? "sideChoice_" : "choice_") + modelData.name
                Layout.fillWidth: true
                Layout.preferredWidth: 1
                implicitHeight: buttons.vertical ? Ui.dp(68) : Math.max(Ui.dp(76), tile.implicitHeight + Ui.dp(16))
                ringRadius: face.radius
                onTapped: buttons.controller.rateWord(index)

                Rectangle {
                    id: face
                    anchors.fill: parent
                    radius: Ui.dp(16)
                    color: DesignTokens.withOpacity(choice.tint, choice.containsMouse ? 0.2 : (buttons.dark ? 0.16 : 0.1))
                    border.width: 1
                    border.color: DesignTokens.withOpacity(choice.tint, 0.5)
                }
                // Inline: the round icon over the label.
                ColumnLayout {
                    id: tile
                    visible: !buttons.vertical
                    anchors.centerIn: parent
                    spacing: Ui.dp(6)
                    Rectangle {
                        Layout.alignment: Qt.AlignHCenter
                        Layout.preferredWidth: Ui.dp(32)
                        Layout.preferredHeight: Ui.dp(32)
                        radius: width / 2
                        color: DesignTokens.readable(choice.tint, "white", 3)
                        MaterialIcon { anchors.centerIn: parent; name: choice.modelData.icon; size: 20; color: "white" }
                    }
                    Text {
                        Layout.alignment: Qt.AlignHCenter
                        text: choice.modelData.label
                        textFormat: Text.PlainText
                        color: choice.ink
                        font.pixelSize: Ui.sp(15)
                        font.bold: true
                    }
                }
                // Side panel: icon, label and description, arrow.
                RowLayout {
                    visible: buttons.vertical
                    anchors.fill: parent
                    anchors.leftMargin: Ui.dp(14)
                    anchors.rightMargin: Ui.dp(12)
                    spacing: Ui.dp(12)
                    Rectangle {
                        Layout.preferredWidth: Ui.dp(36)
                        Layout.preferredHeight: Ui.dp(36)
                        radius: width / 2
                        color: DesignTokens.readable(choice.tint, "white", 3)
                        MaterialIcon { anchors.centerIn: parent; name: choice.modelData.icon; size: 20; color: "white" }
                    }
                    ColumnLayout {
                        Layout.fillWidth: true
                        spacing: Ui.dp(2)
                        Text {
                            text: choice.modelData.label
                            textFormat: Text.PlainText
                            color: choice.ink
                            font.pixelSize: Ui.sp(16)
                            font.bold: true
                        }
                        Text {
                            objectName: "choiceDescription"
                            Layout.fillWidth: true
                            text: choice.modelData.description
                            textFormat: Text.PlainText
                            elide: Text.ElideRight
                            color: AppColor.themeSecondaryTextColor
                            font.pixelSize: Ui.sp(12)
                        }
                    }
                    MaterialIcon { name: "arrow_forward_ios"; size: 16; color: DesignTokens.iconOn(choice.tint, buttons.dark) }
                }
            }
        }
    }

    RowLayout {
        visible: buttons.vertical
        Layout.fillWidth: true
        Layout.topMargin: Ui.dp(8)
        spacing: Ui.dp(6)
        MaterialIcon { name: "info"; size: 16; color: AppColor.themeSecondaryTextColor }
        Text {
            Layout.fillWidth: true
            text: "根据选择进入不同学习阶段"
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            color: AppColor.themeSecondaryTextColor
            font.pixelSize: Ui.sp(12)
        }
    }
}
