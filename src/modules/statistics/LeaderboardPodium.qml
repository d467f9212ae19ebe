import QtQuick
import Queyan.Design
import Queyan.Widgets
import Queyan.Domain.Statistics
import Queyan.Statistics

// The podium card: the banner "荣誉殿堂", then places 2, 1 and 3 from left
// to right, each a user over a base in the place's colour (heights
// 150 : 110 : 80). A place without a row leaves its column empty.
GlassCard {
    id: podium

    // Places 1, 2 and 3: a leaderboardUser or null each.
    required property var places

    readonly property bool dark: ThemeService.isDarkMode

    objectName: "leaderboardPodium"
    padding: 0
    spacing: Ui.dp(12)
    horizontalMargin: Ui.dp(16)
    layer.enabled: true

    Rectangle {
        id: banner
        width: parent.width
        height: Ui.dp(52)
        radius: Ui.dp(20)
        gradient: bandColours
        // The band's lower corners stay square above the podium.
        Rectangle {
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            height: parent.radius
            gradient: bandColours
        }
        Gradient {
            id: bandColours
            orientation: Gradient.Horizontal
            GradientStop { position: 0; color: FixedColors.brown45 }
            GradientStop { position: 1; color: FixedColors.amber53 }
        }
        Row {
            anchors.centerIn: parent
            spacing: Ui.dp(10)
            Rectangle {
                anchors.verticalCenter: parent.verticalCenter
                width: Ui.dp(32)
                height: width
                radius: width / 2
                color: DesignTokens.withOpacity("white", 0.25)
                MaterialIcon {
                    anchors.centerIn: parent
                    name: "workspace_premium"
                    size: 20
                    color: "white"
                }
            }
            Text {
                anchors.verticalCenter: parent.verticalCenter
                text: "荣誉殿堂"
                textFormat: Text.PlainText
                color: "white"
                font.pixelSize: Ui.sp(18)
                font.bold: true
            }
        }
    }

    Row {
        id: columns
        x: Ui.dp(12)
        width: parent.width - Ui.dp(24)
        height: childrenRect.height + Ui.dp(12)

        Repeater {
            // Left to right: places 2, 1, 3.
            model: [2, 1, 3]
            delegate: Column {
                id: place

                required property int modelData
                readonly property int number: modelData
                readonly property var entry: podium.places.length >= number ? podium.places[number - 1] : null
                readonly property bool filled: entry !== null && entry !== undefined && entry.filled
                readonly property var row: filled ? entry.row : null
                readonly property color tone: RankViews.placeColor(number)
                readonly property color toneText: StatisticsViews.readableOn(tone, podium.dark)
                readonly property real avatarSize: Ui.dp(number === 1 ? 72 : 56)
                readonly property real raise: Ui.dp(number === 1 ? 20 : number === 2 ? 10 : 0)

                objectName: "podiumPlace" + number
                width: columns.width / 3
                spacing: 0

                // The users, aligned at the bottom, place 1 raised highest.
                Item {
                    width: parent.width
                    height: Ui.dp(172)

                    Column {
                        objectName: "podiumUser"
                        anchors.bottom: parent.bottom
                        anchors.bottomMargin: place.raise + Ui.dp(8)
                        width: parent.width
                        spacing: Ui.dp(4)
                        visible: place.filled

                        Item {
                            anchors.horizontalCenter: parent.horizontalCenter
                            width: place.avatarSize + Ui.dp(12)
                            height: width

                            Rectangle {
                                anchors.fill: parent
                                radius: width / 2
                                color: DesignTokens.withOpacity(place.tone, 0.25)
                            }
                            Rectangle {
                                anchors.centerIn: parent
                                width: place.avatarSize + Ui.dp(6)
                                height: width
                                radius: width / 2
                                color: "transparent"
                                border.width: Ui.dp(3)
                                border.color: place.tone
                            }
                            LeaderboardAvatar {
                                anchors.centerIn: parent
                                width: place.avatarSize
                                height: width
                                path: place.row ? place.row.avatar : ""
                                tone: place.tone
                            }
                            Rectangle {
                                anchors.horizontalCenter: parent.horizontalCenter
                                anchors.bottom: parent.bottom
                                anchors.bottomMargin: -Ui.dp(4)
                                width: Ui.dp(22)
                                height: width
                                radius: width / 2
                                color: DesignTokens.readable(place.tone, "white", 3)
                                border.width: Ui.dp(2)
                                border.color: DesignTokens.tones.card
                                Text {
                                    anchors.centerIn: parent
                                    text: String(place.number)
                                    textFormat: Text.PlainText
                                    color: "white"
                                    font.pixelSize: Ui.sp(12)
                                    font.bold: true
                                }
                            }
                        }
                        Text {
                            objectName: "podiumNickname"
                            width: parent.width - Ui.dp(8)
                            anchors.horizontalCenter: parent.horizontalCenter
                            horizontalAlignment: Text.AlignHCenter
                            text: place.row ? place.row.nickname : ""
                            textFormat: Text.PlainText
                            color: AppColor.themeTextColor
                            font.pixelSize: Ui.sp(14)
                            font.bold: true
                            elide: Text.ElideRight
                        }
                        Text {
                            anchors.horizontalCenter: parent.horizontalCenter
                            text: place.row ? place.row.score.toFixed(1) + " 分" : ""
                            textFormat: Text.PlainText
                            color: place.toneText
                            font.pixelSize: Ui.sp(13)
                            font.bold: true
                        }
                        Rectangle {
                            anchors.horizontalCenter: parent.horizontalCenter
                            width: streak.implicitWidth + Ui.dp(12)
                            height: streak.implicitHeight + Ui.dp(4)
                            radius: height / 2
                            color: DesignTokens.withOpacity(FixedColors.orange72, podium.dark ? 0.25 : 0.15)
                            Row {
                                id: streak
                                anchors.centerIn: parent
                                spacing: Ui.dp(2)
                                MaterialIcon {
                                    anchors.verticalCenter: parent.verticalCenter
                                    name: "local_fire_department"
                                    size: 13
                                    color: StatisticsViews.readableOn(FixedColors.orange72, podium.dark)
                                }
                                Text {
                                    anchors.verticalCenter: parent.verticalCenter
                                    text: place.row ? place.row.continuousLearningDays + "天" : ""
                                    textFormat: Text.PlainText
                                    color: StatisticsViews.readableOn(FixedColors.orange72, podium.dark)
                                    font.pixelSize: Ui.sp(11)
                                }
                            }
                        }
                    }
                }

                // The base, its height by the place.
                Item {
                    width: parent.width
                    height: Ui.dp(150 * 0.8)

                    Rectangle {
                        objectName: "podiumBase"
                        anchors.bottom: parent.bottom
                        anchors.horizontalCenter: parent.horizontalCenter
                        width: parent.width - Ui.dp(8)
                        height: Ui.dp((place.number === 1 ? 150 : place.number === 2 ? 110 : 80) * 0.8)
                        visible: place.filled
                        radius: Ui.dp(12)
                        // The lower corners square.
                        Rectangle {
                            anchors.left: parent.left
                            anchors.right: parent.right
                            anchors.bottom: parent.bottom
                            height: parent.radius
                            color: DesignTokens.withOpacity(place.tone, 0.12)
                        }
                        gradient: Gradient {
                            GradientStop { position: 0; color: DesignTokens.withOpacity(place.tone, podium.dark ? 0.45 : 0.35) }
                            GradientStop { position: 1; color: DesignTokens.withOpacity(place.tone, 0.12) }
                        }

                        Text {
                            anchors.horizontalCenter: parent.horizontalCenter
                            anchors.top: parent.top
                            anchors.topMargin: Ui.dp(6)
                            text: String(place.number)
                            textFormat: Text.PlainText
                            color: place.toneText
                            font.pixelSize: Ui.sp(30)
                            font.bold: true
                        }
                        Rectangle {
                            anchors.horizontalCenter: parent.horizontalCenter
                            anchors.bottom: parent.bottom
                            anchors.bottomMargin: Ui.dp(8)
                            width: Math.min(parent.width - Ui.dp(8), words.implicitWidth + Ui.dp(12))
                            height: words.implicitHeight + Ui.dp(4)
                            radius: height / 2
                            color: DesignTokens.tones.podiumBadge
                            clip: true
                            Row {
                                id: words
                                anchors.centerIn: parent
                                spacing: Ui.dp(3)
                                MaterialIcon {
                                    anchors.verticalCenter: parent.verticalCenter
                                    name: "menu_book"
                                    size: 12
                                    color: AppColor.themeSecondaryTextColor
                                }
                                Text {
                                    anchors.verticalCenter: parent.verticalCenter
                                    text: place.row ? String(place.row.totalWordsLearned) : ""
                                    textFormat: Text.PlainText
                                    color: AppColor.themeTextColor
                                    font.pixelSize: Ui.sp(11)
                                    maximumLineCount: 1
                                }
                            }
                        }
                    }
                }
            }
        }
    }
}
