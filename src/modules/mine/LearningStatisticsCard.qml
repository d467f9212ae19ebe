import QtQuick
import Queyan.Platform
import Queyan.Design
import Queyan.Widgets
import Queyan.Domain.Statistics
import Queyan.Mine

// The Me tab's card "学习统计": words learned, words to review and the
// streak, and, with a leaderboard row, the rank in its band's colour with
// its change since the last recorded day. It draws what it is given; each
// figure and "详情" is a tap target whose signal the Me tab routes.
GlassCard {
    id: card

    // A learningStatisticsSummary (wordsLearned, wordsToReview, consecutiveDays).
    required property var statistics
    // The user's leaderboardUser, or null: then three figures.
    property var ranking: null
    // The signed change of rank (up is positive), or null.
    property var rankChange: null

    signal detailsTapped()
    signal learnedWordsTapped()
    signal reviewTapped()
    signal streakTapped()
    signal rankingTapped()

    readonly property bool dark: ThemeService.isDarkMode
    readonly property bool large: ScreenUtils.isLargeScreen
    readonly property bool hasRanking: ranking !== null && ranking !== undefined
    readonly property int rank: hasRanking ? ranking.rank : 0
    readonly property color rankColor: RankViews.rankBandColor(rank, DesignTokens.primary)
    readonly property int change: hasRanking && rankChange !== null && rankChange !== undefined ? rankChange : 0
    readonly property color changeColor: change > 0 ? FixedColors.green64 : FixedColors.red60

    objectName: "meStatisticsCard"
    padding: large ? Ui.dp(20) : Ui.dp(16)
    spacing: large ? Ui.dp(18) : Ui.dp(14)

    Item {
        width: parent.width
        height: Math.max(heading.height, details.height)

        SectionTitle {
            id: heading
            anchors.verticalCenter: parent.verticalCenter
            title: "学习统计"
            icon: "insights"
        }
        Rectangle {
            id: details
            objectName: "meStatisticsDetails"
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            width: detailsRow.implicitWidth + Ui.dp(20)
            height: detailsRow.implicitHeight + Ui.dp(8)
            radius: height / 2
            color: DesignTokens.withOpacity(DesignTokens.primary, card.dark ? 0.25 : 0.12)
            Row {
                id: detailsRow
                anchors.centerIn: parent
                spacing: Ui.dp(2)
                Text {
                    anchors.verticalCenter: parent.verticalCenter
                    text: "详情"
                    textFormat: Text.PlainText
                    color: DesignTokens.primaryText
                    font.pixelSize: Ui.sp(13)
                    font.bold: true
                }
                MaterialIcon {
                    anchors.verticalCenter: parent.verticalCenter
                    name: "arrow_forward_ios"
                    size: 11
                    color: DesignTokens.primaryText
                }
            }
            TapArea {
                anchors.fill: parent
                ringRadius: parent.radius
                onTapped: card.detailsTapped()
            }
        }
    }

    Row {
        id: figures
        readonly property int cells: card.hasRanking ? 4 : 3
        readonly property real cellWidth: (width - (cells - 1) * divider.width) / cells
        width: parent.width

        component Figure: Item {
            id: figure
            required property string icon
            required property color tone
            required property string label
            required property int value
            signal tapped()

            readonly property color toneText: StatisticsViews.readableOn(tone, card.dark)

            width: figures.cellWidth
            height: column.implicitHeight + Ui.dp(8)

            Column {
                id: column
                anchors.horizontalCenter: parent.horizontalCenter
                y: Ui.dp(4)
                spacing: Ui.dp(6)

                Rectangle {
                    anchors.horizontalCenter: parent.horizontalCenter
                    width: card.large ? Ui.dp(44) : Ui.dp(38)
                    height: width
                    radius: Ui.dp(12)
                    color: DesignTokens.withOpacity(figure.tone, card.dark ? 0.25 : 0.14)
                    MaterialIcon {
                        anchors.centerIn: parent
                        name: figure.icon
                        size: card.large ? 22 : 20
                        color: figure.toneText
                    }
                }
                Text {
                    objectName: "meFigureValue"
                    anchors.horizontalCenter: parent.horizontalCenter
                    text: String(figure.value)
                    textFormat: Text.PlainText
                    color: figure.toneText
                    font.pixelSize: card.large ? Ui.sp(20) : Ui.sp(18)
                    font.bold: true
                }
                Text {
                    anchors.horizontalCenter: parent.horizontalCenter
                    text: figure.label
                    textFormat: Text.PlainText
                    color: AppColor.themeSecondaryTextColor
                    font.pixelSize: Ui.sp(12)
                }
            }
            TapArea {
                anchors.fill: parent
                ringRadius: Ui.dp(12)
                onTapped: figure.tapped()
            }
        }
        component Divider: Rectangle {
            anchors.verticalCenter: parent.verticalCenter
            width: 1
            height: Ui.dp(40)
            color: AppColor.themeBorderColor
        }

        Figure {
            objectName: "meFigureLearned"
            icon: "menu_book"; tone: FixedColors.blue60; label: "学习单词"; value: card.statistics.wordsLearned
            onTapped: card.learnedWordsTapped()
        }
        Divider { id: divider }
        Figure {
            objectName: "meFigureReview"
            icon: "refresh"; tone: FixedColors.green64; label: "待复习"; value: card.statistics.wordsToReview
            onTapped: card.reviewTapped()
        }
        Divider {}
        Figure {
            objectName: "meFigureStreak"
            icon: "local_fire_department"; tone: FixedColors.coral60; label: "连续学习"; value: card.statistics.consecutiveDays
            onTapped: card.streakTapped()
        }
        Divider { visible: card.hasRanking }
        Item {
            id: rankCell
            objectName: "meFigureRank"
            visible: card.hasRanking
            width: visible ? figures.cellWidth : 0
            height: rankColumn.implicitHeight + Ui.dp(8)

            readonly property color toneText: StatisticsViews.readableOn(card.rankColor, card.dark)
            readonly property color changeText: StatisticsViews.readableOn(card.changeColor, card.dark)

            Column {
                id: rankColumn
                anchors.horizontalCenter: parent.horizontalCenter
                y: Ui.dp(4)
                spacing: Ui.dp(6)

                Rectangle {
                    anchors.horizontalCenter: parent.horizontalCenter
                    width: card.large ? Ui.dp(44) : Ui.dp(38)
                    height: width
                    radius: Ui.dp(12)
                    color: DesignTokens.withOpacity(card.rankColor, card.dark ? 0.25 : 0.14)
                    MaterialIcon {
                        anchors.centerIn: parent
                        name: "emoji_events"
                        size: card.large ? 22 : 20
                        color: rankCell.toneText
                    }
                }
                Row {
                    anchors.horizontalCenter: parent.horizontalCenter
                    spacing: Ui.dp(4)
                    Text {
                        objectName: "meRankValue"
                        anchors.verticalCenter: parent.verticalCenter
                        text: String(card.rank)
                        textFormat: Text.PlainText
                        color: rankCell.toneText
                        font.pixelSize: card.large ? Ui.sp(20) : Ui.sp(18)
                        font.bold: true
                    }
                    Rectangle {
                        objectName: "meRankChangePill"
                        anchors.verticalCenter: parent.verticalCenter
                        visible: card.change !== 0
                        width: pill.implicitWidth + Ui.dp(8)
                        height: pill.implicitHeight + Ui.dp(2)
                        radius: height / 2
                        color: DesignTokens.withOpacity(card.changeColor, card.dark ? 0.25 : 0.14)
                        Row {
                            id: pill
                            anchors.centerIn: parent
                            MaterialIcon {
                                objectName: "meRankChangeArrow"
                                anchors.verticalCenter: parent.verticalCenter
                                name: card.change > 0 ? "arrow_upward" : "arrow_downward"
                                size: 12
                                color: rankCell.changeText
                            }
                            Text {
                                anchors.verticalCenter: parent.verticalCenter
                                text: String(Math.abs(card.change))
                                textFormat: Text.PlainText
                                color: rankCell.changeText
                                font.pixelSize: Ui.sp(11)
                                font.bold: true
                            }
                        }
                    }
                }
                Text {
                    anchors.horizontalCenter: parent.horizontalCenter
                    text: "我的排名"
                    textFormat: Text.PlainText
                    color: AppColor.themeSecondaryTextColor
                    font.pixelSize: Ui.sp(12)
                }
                Text {
                    objectName: "meRankChangeText"
                    anchors.horizontalCenter: parent.horizontalCenter
                    visible: card.change !== 0
                    text: RankViews.rankChangeText(card.change)
                    textFormat: Text.PlainText
                    color: rankCell.changeText
                    font.pixelSize: Ui.sp(11)
                }
            }
            TapArea {
                anchors.fill: parent
                ringRadius: Ui.dp(12)
                onTapped: card.rankingTapped()
            }
        }
    }
}
