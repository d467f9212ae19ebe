import QtQuick
import Queyan.Framework
import Queyan.Design
import Queyan.Widgets
import Queyan.Invite

// The three invite counters. They count up together from 0 over 1.5 s for
// every new statistics object (a refresh with equal numbers too); each card
// glows in its accent colour.
Item {
    id: section

    // An inviteStats, or null (every counter 0).
    property var stats: null
    property real glow: 0.6
    readonly property bool dark: ThemeService.isDarkMode

    objectName: "inviteStatsSection"
    implicitHeight: column.implicitHeight

    InviteCountUp {
        id: counter
        stats: section.stats
        onRestarted: count.restart()
    }
    NumberAnimation {
        id: count
        target: counter
        property: "progress"
        from: 0
        to: 1
        duration: Navigator.animated ? 1500 : 0
    }
    SequentialAnimation on glow {
        running: Navigator.animated
        loops: Animation.Infinite
        NumberAnimation { from: 0.6; to: 1.0; duration: 2000; easing.type: Easing.InOutQuad }
        NumberAnimation { from: 1.0; to: 0.6; duration: 2000; easing.type: Easing.InOutQuad }
    }

    Column {
        id: column
        width: parent.width
        spacing: Ui.dp(12)

        Item {
            width: parent.width
            height: Ui.dp(36)
            Row {
                anchors.verticalCenter: parent.verticalCenter
                spacing: Ui.dp(10)
                Rectangle {
                    width: Ui.dp(32)
                    height: width
                    radius: Ui.dp(9)
                    color: DesignTokens.withOpacity(DesignTokens.primary, section.dark ? 0.25 : 0.12)
                    MaterialIcon {
                        anchors.centerIn: parent
                        name: "analytics"
                        size: 18
                        color: DesignTokens.iconOn(DesignTokens.primary, section.dark)
                    }
                }
                Text {
                    anchors.verticalCenter: parent.verticalCenter
                    text: "邀请统计"
                    textFormat: Text.PlainText
                    color: AppColor.themeTextColor
                    font.pixelSize: Ui.sp(17)
                    font.bold: true
                }
            }
            Rectangle {
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                width: live.implicitWidth + Ui.dp(20)
                height: live.implicitHeight + Ui.dp(8)
                radius: height / 2
                color: DesignTokens.withOpacity(FixedColors.emerald67, section.dark ? 0.22 : 0.12)
                Row {
                    id: live
                    anchors.centerIn: parent
                    spacing: Ui.dp(5)
                    Rectangle {
                        anchors.verticalCenter: parent.verticalCenter
                        width: Ui.dp(6)
                        height: width
                        radius: width / 2
                        color: FixedColors.emerald67
                    }
                    Text {
                        text: "实时"
                        textFormat: Text.PlainText
                        color: DesignTokens.textOn(FixedColors.emerald67, section.dark)
                        font.pixelSize: Ui.sp(12)
                        font.bold: true
                    }
                }
            }
        }

        Row {
            id: grid
            width: parent.width
            spacing: Ui.dp(12)
            readonly property real cardWidth: (width - 2 * spacing) / 3

            Repeater {
                model: [
                    { key: "total", accent: DesignTokens.primary, icon: "groups", label: "总邀请" },
                    { key: "today", accent: FixedColors.cyan68, icon: "today", label: "今日" },
                    { key: "month", accent: FixedColors.coral67, icon: "calendar_month", label: "本月" }
                ]
                delegate: Item {
                    id: statCard
                    required property var modelData
                    readonly property color accent: modelData.accent
                    width: grid.cardWidth
                    height: statColumn.implicitHeight + Ui.dp(28)

                    BoxShadow {
                        anchors.fill: parent
                        anchors.margins: -margin
                        radius: Ui.dp(16)
                        blurRadius: Ui.dp(14)
                        offsetY: Ui.dp(4)
                        color: DesignTokens.withOpacity(statCard.accent, 0.3)
                        opacity: section.glow
                    }
                    InviteCardSurface {
                        anchors.fill: parent
                        accent: DesignTokens.withOpacity(statCard.accent, 0.4)
                    }
                    Column {
                        id: statColumn
                        anchors.centerIn: parent
                        width: parent.width - Ui.dp(16)
                        spacing: Ui.dp(6)
                        Rectangle {
                            anchors.horizontalCenter: parent.horizontalCenter
                            width: Ui.dp(36)
                            height: width
                            radius: Ui.dp(10)
                            color: DesignTokens.withOpacity(statCard.accent, section.dark ? 0.25 : 0.14)
                            MaterialIcon {
                                anchors.centerIn: parent
                                name: statCard.modelData.icon
                                size: 20
                                color: DesignTokens.iconOn(statCard.accent, section.dark)
                            }
                        }
                        Text {
                            objectName: "inviteStat_" + statCard.modelData.key
                            width: parent.width
                            horizontalAlignment: Text.AlignHCenter
                            text: String(counter[statCard.modelData.key])
                            textFormat: Text.PlainText
                            color: DesignTokens.textOn(statCard.accent, section.dark)
                            font.pixelSize: Ui.sp(26)
                            font.weight: Font.ExtraBold
                        }
                        Text {
                            width: parent.width
                            horizontalAlignment: Text.AlignHCenter
                            text: statCard.modelData.label
                            textFormat: Text.PlainText
                            color: AppColor.themeSecondaryTextColor
                            font.pixelSize: Ui.sp(12)
                        }
                    }
                }
            }
        }
    }
}
