import QtQuick
import Queyan.Framework
import Queyan.Design
import Queyan.Widgets
import Queyan.Invite

// One invited friend: the initials, the name, the invite time, the reward tag
// and its status. Hovering tints the border (green when rewarded, else the
// primary colour); pressing shrinks the card a little. It has no action.
Item {
    id: card

    required property var record
    readonly property bool rewarded: record.rewarded
    readonly property bool dark: ThemeService.isDarkMode
    readonly property color green: FixedColors.emerald67
    readonly property color accent: rewarded ? green : DesignTokens.primary
    readonly property bool hovered: pointer.containsMouse
    readonly property int duration: Navigator.animated ? 200 : 0

    objectName: "inviteRecordCard"
    implicitHeight: Ui.dp(84)
    scale: pointer.pressed ? 0.98 : 1.0
    Behavior on scale { NumberAnimation { duration: Navigator.animated ? 150 : 0; easing.type: Easing.InOutQuad } }

    BoxShadow {
        anchors.fill: parent
        anchors.margins: -margin
        radius: Ui.dp(16)
        blurRadius: Ui.dp(14)
        offsetY: Ui.dp(4)
        color: DesignTokens.withOpacity(card.accent, 0.3)
        opacity: card.hovered ? 1 : 0
        Behavior on opacity { NumberAnimation { duration: card.duration } }
    }
    InviteCardSurface {
        objectName: "inviteRecordSurface"
        anchors.fill: parent
        accent: card.hovered ? card.accent : "transparent"
    }

    Row {
        anchors.verticalCenter: parent.verticalCenter
        x: Ui.dp(14)
        width: parent.width - Ui.dp(28)
        spacing: Ui.dp(12)

        Rectangle {
            anchors.verticalCenter: parent.verticalCenter
            width: Ui.dp(48)
            height: width
            radius: Ui.dp(14)
            color: DesignTokens.withOpacity(card.accent, card.dark ? 0.25 : 0.14)
            Text {
                objectName: "inviteInitials"
                anchors.centerIn: parent
                text: InviteViews.initials(InviteViews.displayName(card.record))
                textFormat: Text.PlainText
                color: DesignTokens.textOn(card.accent, card.dark)
                font.pixelSize: Ui.sp(18)
                font.bold: true
            }
        }

        Column {
            anchors.verticalCenter: parent.verticalCenter
            width: parent.width - Ui.dp(60) - badge.width - Ui.dp(12)
            spacing: Ui.dp(4)
            Text {
                objectName: "inviteName"
                width: parent.width
                text: InviteViews.displayName(card.record)
                textFormat: Text.PlainText
                elide: Text.ElideRight
                maximumLineCount: 1
                color: AppColor.themeTextColor
                font.pixelSize: Ui.sp(15)
                font.bold: true
            }
            Row {
                width: parent.width
                spacing: Ui.dp(4)
                MaterialIcon {
                    anchors.verticalCenter: parent.verticalCenter
                    name: "schedule"
                    size: 13
                    color: AppColor.themeSecondaryTextColor
                }
                Text {
                    width: parent.width - Ui.dp(17)
                    text: card.record.inviteTime
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    maximumLineCount: 1
                    color: AppColor.themeSecondaryTextColor
                    font.pixelSize: Ui.sp(12)
                }
            }
            Rectangle {
                width: tag.implicitWidth + Ui.dp(12)
                height: tag.implicitHeight + Ui.dp(4)
                radius: Ui.dp(6)
                color: DesignTokens.withOpacity(FixedColors.amber78, card.dark ? 0.18 : 0.12)
                Row {
                    id: tag
                    anchors.centerIn: parent
                    spacing: Ui.dp(3)
                    MaterialIcon {
                        anchors.verticalCenter: parent.verticalCenter
                        name: "redeem"
                        size: 12
                        color: DesignTokens.iconOn(FixedColors.amber78, card.dark)
                    }
                    Text {
                        objectName: "inviteRewardTag"
                        text: InviteViews.rewardTag(card.record)
                        textFormat: Text.PlainText
                        color: DesignTokens.textOn(FixedColors.amber78, card.dark)
                        font.pixelSize: Ui.sp(11)
                        font.bold: true
                    }
                }
            }
        }

        Rectangle {
            id: badge
            anchors.verticalCenter: parent.verticalCenter
            width: badgeRow.implicitWidth + Ui.dp(16)
            height: badgeRow.implicitHeight + Ui.dp(8)
            radius: height / 2
            color: DesignTokens.withOpacity(card.accent, card.dark ? 0.22 : 0.12)
            Row {
                id: badgeRow
                anchors.centerIn: parent
                spacing: Ui.dp(4)
                MaterialIcon {
                    anchors.verticalCenter: parent.verticalCenter
                    name: card.rewarded ? "check_circle" : "schedule"
                    size: 14
                    color: DesignTokens.iconOn(card.accent, card.dark)
                }
                Text {
                    objectName: "inviteStatus"
                    text: card.rewarded ? "已发放" : "待发放"
                    textFormat: Text.PlainText
                    color: DesignTokens.textOn(card.accent, card.dark)
                    font.pixelSize: Ui.sp(12)
                    font.bold: true
                }
            }
        }
    }

    MouseArea {
        id: pointer
        anchors.fill: parent
        hoverEnabled: true
        acceptedButtons: Qt.LeftButton
    }
}
