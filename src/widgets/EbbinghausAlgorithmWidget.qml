pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Queyan.Design
import Queyan.Widgets

// The card that explains the spaced-review rule: six memory stages and what
// a right or a wrong answer does to a word's stage. It explains only.
SettingsCardWidget {
    id: card
    objectName: "ebbinghausCard"

    readonly property var stages: [
        { day: "1天", text: "短期记忆巩固", color: FixedColors.green64 },
        { day: "2天", text: "初步长期记忆", color: FixedColors.green73 },
        { day: "4天", text: "记忆强化阶段", color: FixedColors.amber82 },
        { day: "7天", text: "稳定记忆形成", color: FixedColors.orange72 },
        { day: "15天", text: "深度记忆巩固", color: FixedColors.coral60 },
        { day: "30天", text: "长期记忆存储", color: FixedColors.pink51 }
    ]
    readonly property var rules: [
        { title: "答对题目", text: "自动进入下一个记忆阶段，延长复习间隔", icon: "trending_up", color: FixedColors.green64 },
        { title: "答错题目", text: "降级到上一个记忆阶段，缩短复习间隔", icon: "trending_down", color: FixedColors.red56 },
        { title: "科学间隔", text: "根据遗忘曲线，在最佳时间点进行复习", icon: "schedule", color: ThemeService.primaryColor }
    ]

    padding: Ui.dp(20)

    Column {
        width: parent.width
        spacing: Ui.dp(16)

        RowLayout {
            width: parent.width
            spacing: Ui.dp(16)
            Rectangle {
                implicitWidth: Ui.dp(40)
                implicitHeight: Ui.dp(40)
                radius: Ui.dp(12)
                color: DesignTokens.withOpacity(ThemeService.primaryColor, 0.12)
                MaterialIcon { anchors.centerIn: parent; name: "psychology"; size: 22; color: ThemeService.primaryColor }
            }
            Text {
                textFormat: Text.PlainText
                Layout.fillWidth: true
                text: "艾宾浩斯记忆算法"
                color: AppColor.themeTextColor
                font.pixelSize: Ui.sp(15)
                font.weight: Font.Bold
            }
        }

        Text {
            textFormat: Text.PlainText
            width: parent.width
            text: "基于德国心理学家艾宾浩斯的研究，采用科学的间隔重复算法来优化记忆效果："
            color: AppColor.themeTextColor
            font.pixelSize: Ui.sp(14)
            wrapMode: Text.Wrap
        }

        Column {
            width: parent.width
            spacing: Ui.dp(8)
            Text {
                textFormat: Text.PlainText
                text: "记忆阶段："
                color: AppColor.themeTextColor
                font.pixelSize: Ui.sp(14)
                font.weight: Font.DemiBold
            }
            Flow {
                objectName: "ebbinghausStages"
                width: parent.width
                spacing: Ui.dp(8)
                Repeater {
                    model: card.stages
                    Rectangle {
                        id: chip
                        required property var modelData
                        objectName: "ebbinghausStage"
                        implicitWidth: chipRow.implicitWidth + Ui.dp(20)
                        implicitHeight: chipRow.implicitHeight + Ui.dp(10)
                        radius: Ui.dp(16)
                        color: DesignTokens.withOpacity(chip.modelData.color, 0.1)
                        border.width: 1
                        border.color: DesignTokens.withOpacity(chip.modelData.color, 0.3)
                        Row {
                            id: chipRow
                            anchors.centerIn: parent
                            spacing: Ui.dp(6)
                            Rectangle {
                                anchors.verticalCenter: parent.verticalCenter
                                width: Ui.dp(8); height: Ui.dp(8); radius: Ui.dp(4)
                                color: chip.modelData.color
                            }
                            Text {
                                textFormat: Text.PlainText
                                text: chip.modelData.day + ": " + chip.modelData.text
                                color: AppColor.themeTextColor
                                font.pixelSize: Ui.sp(12)
                                font.weight: Font.Medium
                            }
                        }
                    }
                }
            }
        }

        Column {
            width: parent.width
            spacing: Ui.dp(8)
            Text {
                textFormat: Text.PlainText
                text: "算法规则："
                color: AppColor.themeTextColor
                font.pixelSize: Ui.sp(14)
                font.weight: Font.DemiBold
            }
            Repeater {
                model: card.rules
                RowLayout {
                    id: rule
                    required property var modelData
                    width: parent.width
                    spacing: Ui.dp(8)
                    Rectangle {
                        Layout.alignment: Qt.AlignTop
                        implicitWidth: Ui.dp(20)
                        implicitHeight: Ui.dp(20)
                        radius: Ui.dp(6)
                        color: DesignTokens.withOpacity(rule.modelData.color, 0.1)
                        MaterialIcon { anchors.centerIn: parent; name: rule.modelData.icon; size: 14; color: rule.modelData.color }
                    }
                    ColumnLayout {
                        Layout.fillWidth: true
                        spacing: Ui.dp(2)
                        Text {
                            textFormat: Text.PlainText
                            text: rule.modelData.title
                            color: AppColor.themeTextColor
                            font.pixelSize: Ui.sp(13)
                            font.weight: Font.DemiBold
                        }
                        Text {
                            textFormat: Text.PlainText
                            Layout.fillWidth: true
                            text: rule.modelData.text
                            color: AppColor.themeSecondaryTextColor
                            font.pixelSize: Ui.sp(12)
                            wrapMode: Text.Wrap
                        }
                    }
                }
            }
        }
    }
}
