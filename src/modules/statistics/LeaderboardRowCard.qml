import QtQuick
import Queyan.Design
import Queyan.Widgets
import Queyan.Domain.Statistics
import Queyan.Statistics

// One row of the leaderboard, in the list or pinned to the tab's bottom:
// the rank (a badge in the place colour for ranks 1 to 3, else the number),
// the avatar, the name with the words and the streak, and the score. The
// signed-in user's row has its name and outline in the accent and the tag "我".
GlassCard {
    id: card

    required property leaderboardUser row
    required property string signedInUserId

    readonly property bool dark: ThemeService.isDarkMode
    readonly property color accent: FixedColors.violet48
    readonly property color accentText: StatisticsViews.readableOn(accent, dark)
    readonly property bool topRow: row.rank < 4
    readonly property bool placed: RankViews.hasPlaceColor(row.rank)
    readonly property color placeTone: RankViews.placeColor(row.rank)
    readonly property color placeText: StatisticsViews.readableOn(placeTone, dark)
    readonly property bool own: RankViews.isSignedInUsersRow(row, signedInUserId)

    objectName: "leaderboardRowCard"
    padding: topRow ? Ui.dp(14) : Ui.dp(10)
    horizontalMargin: Ui.dp(16)
    layer.enabled: true

    Item {
        width: parent.width
        height: Math.max(rank.height, avatarBox.height, info.implicitHeight, score.height)

        Item {
            id: rank
            anchors.left: parent.left
            anchors.verticalCenter: parent.verticalCenter
            width: Ui.dp(44)
            height: Ui.dp(44)

            Rectangle {
                objectName: "rowRankBadge"
                anchors.centerIn: parent
                visible: card.placed
                width: Ui.dp(36)
                height: width
                radius: width / 2
                color: DesignTokens.readable(card.placeTone, "white", 3)
                border.width: Ui.dp(3)
                border.color: DesignTokens.withOpacity(card.placeTone, 0.35)
                MaterialIcon {
                    anchors.centerIn: parent
                    name: "workspace_premium"
                    size: 20
                    color: "white"
                }
                Rectangle {
                    anchors.right: parent.right
                    anchors.bottom: parent.bottom
                    anchors.margins: -Ui.dp(3)
                    width: Ui.dp(16)
                    height: width
                    radius: width / 2
                    color: DesignTokens.tones.card
                    Text {
                        anchors.centerIn: parent
                        text: String(card.row.rank)
                        textFormat: Text.PlainText
                        color: card.placeText
                        font.pixelSize: Ui.sp(10)
                        font.bold: true
                    }
                }
            }
            Text {
                objectName: "rowRankNumber"
                anchors.centerIn: parent
                visible: !card.placed
                text: String(card.row.rank)
                textFormat: Text.PlainText
                color: AppColor.themeTextColor
                font.pixelSize: Ui.sp(17)
                font.bold: true
            }
        }

        Rectangle {
            id: avatarBox
            objectName: "rowAvatarOutline"
            anchors.left: rank.right
            anchors.leftMargin: Ui.dp(8)
            anchors.verticalCenter: parent.verticalCenter
            width: Ui.dp(card.topRow ? 50 : 46)
            height: width
            radius: width / 2
            color: "transparent"
            border.width: card.topRow && card.placed ? Ui.dp(3) : Ui.dp(2)
            border.color: card.own ? card.accent : card.topRow && card.placed ? card.placeTone : "transparent"

            LeaderboardAvatar {
                anchors.fill: parent
                anchors.margins: Ui.dp(4)
                path: card.row.avatar
                tone: card.accent
            }
        }

        Column {
            id: info
            anchors.left: avatarBox.right
            anchors.leftMargin: Ui.dp(12)
            anchors.right: score.left
            anchors.rightMargin: Ui.dp(8)
            anchors.verticalCenter: parent.verticalCenter
            spacing: Ui.dp(4)

            Row {
                width: parent.width
                spacing: Ui.dp(6)
                Text {
                    id: nickname
                    objectName: "rowNickname"
                    width: Math.min(implicitWidth, parent.width - (meTag.visible ? meTag.width + parent.spacing : 0))
                    text: card.row.nickname
                    textFormat: Text.PlainText
                    color: card.own ? card.accentText : AppColor.themeTextColor
                    font.pixelSize: Ui.sp(15)
                    font.bold: true
                    elide: Text.ElideRight
                }
                Rectangle {
                    id: meTag
                    objectName: "rowMeTag"
                    anchors.verticalCenter: nickname.verticalCenter
                    visible: card.own
                    width: meText.implicitWidth + Ui.dp(12)
                    height: meText.implicitHeight + Ui.dp(4)
                    radius: height / 2
                    color: DesignTokens.withOpacity(card.accent, card.dark ? 0.3 : 0.14)
                    Text {
                        id: meText
                        anchors.centerIn: parent
                        text: "我"
                        textFormat: Text.PlainText
                        color: card.accentText
                        font.pixelSize: Ui.sp(11)
                        font.bold: true
                    }
                }
            }
            Row {
                width: parent.width
                spacing: Ui.dp(12)
                Repeater {
                    model: [{ icon: "menu_book", text: card.row.totalWordsLearned + "次" },
                            { icon: "local_fire_department", text: card.row.continuousLearningDays + "天" }]
                    delegate: Row {
                        required property var modelData
                        width: (parent.width - parent.spacing) / 2
                        spacing: Ui.dp(3)
                        MaterialIcon {
                            id: figureIcon
                            anchors.verticalCenter: parent.verticalCenter
                            name: parent.modelData.icon
                            size: 14
                            color: AppColor.themeSecondaryTextColor
                        }
                        Text {
                            anchors.verticalCenter: parent.verticalCenter
                            width: parent.width - figureIcon.width - parent.spacing
                            text: parent.modelData.text
                            textFormat: Text.PlainText
                            color: AppColor.themeSecondaryTextColor
                            font.pixelSize: Ui.sp(12)
                            elide: Text.ElideRight
                        }
                    }
                }
            }
        }

        Rectangle {
            id: score
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            width: scoreColumn.implicitWidth + (card.placed ? Ui.dp(16) : 0)
            height: scoreColumn.implicitHeight + (card.placed ? Ui.dp(8) : 0)
            radius: Ui.dp(10)
            color: card.placed ? DesignTokens.withOpacity(card.placeTone, card.dark ? 0.22 : 0.14) : "transparent"

            Column {
                id: scoreColumn
                anchors.centerIn: parent
                Text {
                    objectName: "rowScore"
                    anchors.right: parent.right
                    text: card.row.score.toFixed(1)
                    textFormat: Text.PlainText
                    color: card.placed ? card.placeText : card.accentText
                    font.pixelSize: Ui.sp(16)
                    font.bold: true
                }
                Text {
                    anchors.right: parent.right
                    text: "综合得分"
                    textFormat: Text.PlainText
                    color: AppColor.themeSecondaryTextColor
                    font.pixelSize: Ui.sp(11)
                }
            }
        }
    }
}
