import QtQuick
import Queyan.Design
import Queyan.Widgets
import Queyan.Domain.Statistics
import Queyan.Statistics

// The eleven milestones in three groups, each in its state on this device:
// an announced one in its colours, shareable once; a reached one not yet
// announced plain and without a sign; one below its threshold with a lock.
// Without statistics the card takes no room.
GlassCard {
    id: card

    required property LearningStatisticsController controller
    readonly property var groups: controller.milestoneGroups
    readonly property bool dark: ThemeService.isDarkMode
    // The statistics tab asks whether the card has something to show.
    readonly property bool shows: controller.hasStatistics

    objectName: "statisticsMilestoneCard"
    visible: shows
    height: shows ? implicitHeight : 0
    padding: Ui.dp(20)
    horizontalMargin: Ui.dp(16)

    Column {
        width: parent.width
        spacing: Ui.dp(6)
        SectionTitle { title: "里程碑成就"; icon: "emoji_events" }
        Text {
            width: parent.width
            text: "分享你的学习成就，激励更多人一起学习"
            textFormat: Text.PlainText
            color: AppColor.themeSecondaryTextColor
            font.pixelSize: Ui.sp(13)
            wrapMode: Text.Wrap
        }
    }

    Repeater {
        model: card.groups
        delegate: Column {
            id: group
            required property var modelData
            objectName: "milestoneGroup"
            width: parent.width
            spacing: Ui.dp(8)

            Text {
                objectName: "milestoneGroupTitle"
                text: group.modelData.title
                textFormat: Text.PlainText
                color: AppColor.themeTextColor
                font.pixelSize: Ui.sp(15)
                font.bold: true
            }

            Repeater {
                model: group.modelData.statuses
                delegate: Rectangle {
                    id: entry

                    required property var modelData
                    readonly property var milestone: modelData.milestone
                    readonly property bool unlocked: modelData.isUnlocked
                    readonly property bool shareable: modelData.isUnlocked && !modelData.isShared
                    // "lock" below the threshold, "share" while it can be shared, else "none".
                    readonly property string sign: !modelData.isReached ? "lock" : shareable ? "share" : "none"
                    readonly property color tone: milestone.color
                    readonly property color toneText: StatisticsViews.readableOn(tone, card.dark)
                    readonly property color grey: DesignTokens.tones.locked

                    objectName: "milestoneItem-" + milestone.id
                    width: parent.width
                    height: row.implicitHeight + Ui.dp(20)
                    radius: Ui.dp(14)
                    border.width: 1
                    border.color: unlocked ? DesignTokens.withOpacity(tone, 0.7) : AppColor.themeBorderColor
                    gradient: Gradient {
                        orientation: Gradient.Horizontal
                        GradientStop {
                            position: 0
                            color: entry.unlocked ? DesignTokens.withOpacity(entry.tone, card.dark ? 0.2 : 0.12)
                                                  : DesignTokens.withOpacity(entry.grey, card.dark ? 0.12 : 0.1)
                        }
                        GradientStop {
                            position: 1
                            color: entry.unlocked ? DesignTokens.withOpacity(entry.milestone.lightColor, card.dark ? 0.1 : 0.06)
                                                  : DesignTokens.withOpacity(entry.grey, card.dark ? 0.12 : 0.1)
                        }
                    }

                    Row {
                        id: row
                        anchors.verticalCenter: parent.verticalCenter
                        x: Ui.dp(12)
                        width: parent.width - Ui.dp(24)
                        spacing: Ui.dp(12)

                        Rectangle {
                            objectName: "milestoneBadge"
                            anchors.verticalCenter: parent.verticalCenter
                            width: Ui.dp(40)
                            height: width
                            radius: width / 2
                            gradient: Gradient {
                                GradientStop { position: 0; color: entry.unlocked ? entry.tone : entry.grey }
                                GradientStop { position: 1; color: entry.unlocked ? entry.milestone.lightColor : entry.grey }
                            }
                            MaterialIcon {
                                anchors.centerIn: parent
                                name: entry.milestone.iconGlyph
                                size: 22
                                color: "white"
                            }
                        }

                        Column {
                            anchors.verticalCenter: parent.verticalCenter
                            width: parent.width - Ui.dp(40) - trailing.width - 2 * parent.spacing
                            spacing: Ui.dp(2)

                            Row {
                                width: parent.width
                                spacing: Ui.dp(4)
                                Text {
                                    id: title
                                    objectName: "milestoneItemTitle"
                                    width: Math.min(implicitWidth, parent.width - Ui.dp(20))
                                    text: entry.milestone.title
                                    textFormat: Text.PlainText
                                    color: entry.unlocked ? AppColor.themeTextColor : AppColor.themeSecondaryTextColor
                                    font.pixelSize: Ui.sp(15)
                                    font.bold: true
                                    elide: Text.ElideRight
                                }
                                MaterialIcon {
                                    objectName: "milestoneSharedMark"
                                    anchors.verticalCenter: title.verticalCenter
                                    visible: entry.modelData.isShared
                                    name: "check_circle"
                                    size: 16
                                    color: StatisticsViews.readableOn(FixedColors.green83, card.dark)
                                }
                            }
                            Text {
                                width: parent.width
                                text: entry.milestone.description
                                textFormat: Text.PlainText
                                color: AppColor.themeSecondaryTextColor
                                font.pixelSize: Ui.sp(12)
                                elide: Text.ElideRight
                            }
                        }

                        Item {
                            id: trailing
                            anchors.verticalCenter: parent.verticalCenter
                            width: Ui.dp(24)
                            height: width
                            MaterialIcon {
                                objectName: "milestoneSign"
                                anchors.centerIn: parent
                                visible: entry.sign !== "none"
                                name: entry.sign === "lock" ? "lock_outline" : "share"
                                size: 20
                                color: entry.sign === "lock"
                                       ? (entry.unlocked ? entry.toneText : AppColor.themeSecondaryTextColor)
                                       : entry.toneText
                            }
                        }
                    }

                    TapArea {
                        objectName: "milestoneTap"
                        anchors.fill: parent
                        ringRadius: entry.radius
                        enabled: entry.shareable
                        visible: enabled
                        onTapped: card.controller.shareMilestoneFromCard(entry.milestone.id)
                    }
                }
            }
        }
    }
}
