import QtQuick
import QtQuick.Layouts
import Queyan.Design
import Queyan.Widgets
import Queyan.Domain.Recordings

// One of the user's recordings: the play button, the word (or its id when
// the server did not name it) with the length, the user's avatar and name
// with the upload time, and the menu of details and deletion. A tap on the
// card opens the word in the word-query sheet; a recording without its word
// gives the card and "查看详情" nothing to do.
Rectangle {
    id: item

    required property wordPronunciation pronunciation
    property bool isPlaying: false
    readonly property bool hasWord: pronunciation.wordText !== null && pronunciation.wordText !== ""
    readonly property string wordLabel: hasWord ? String(pronunciation.wordText) : "单词ID: " + String(pronunciation.wordId)
    readonly property bool dark: ThemeService.isDarkMode
    readonly property color accent: DesignTokens.iconOn(DesignTokens.primary, dark)

    signal playTapped()
    signal wordTapped()
    signal detailTapped()
    signal deleteTapped()

    objectName: "myAudioItem"
    implicitHeight: content.implicitHeight + Ui.dp(28)
    radius: Ui.dp(18)
    color: DesignTokens.tones.itemFill
    border.width: 1
    border.color: dark ? DesignTokens.tones.faintOutline : DesignTokens.withOpacity(DesignTokens.primary, 0.1)

    TapArea {
        objectName: "myAudioCardTap"
        anchors.fill: parent
        ringRadius: item.radius
        Accessible.name: item.hasWord ? "查询 " + item.wordLabel : ""
        onTapped: if (item.hasWord) item.wordTapped()
    }

    RowLayout {
        id: content
        anchors { left: parent.left; right: parent.right; verticalCenter: parent.verticalCenter; margins: Ui.dp(14) }
        spacing: Ui.dp(12)

        AudioPlayButton {
            objectName: "myAudioPlay"
            size: Ui.dp(48)
            icon: item.isPlaying ? "pause" : "play_arrow"
            iconColor: item.isPlaying ? "white" : item.accent
            glowColor: item.isPlaying ? DesignTokens.primary : "transparent"
            gradientColors: item.isPlaying ? [DesignTokens.primary, DesignTokens.primary]
                                           : [DesignTokens.withOpacity(DesignTokens.primary, 0.15),
                                              DesignTokens.withOpacity(DesignTokens.primary, 0.1)]
            Accessible.name: item.isPlaying ? "停止播放" : "播放发音"
            onTapped: item.playTapped()
        }

        ColumnLayout {
            Layout.fillWidth: true
            spacing: Ui.dp(6)

            // Plain rows: the word and the name take what they need, cut
            // with an ellipsis only when the card is too narrow for them.
            Item {
                id: wordRow
                Layout.fillWidth: true
                implicitHeight: word.implicitHeight

                Text {
                    id: word
                    objectName: "myAudioWord"
                    anchors.verticalCenter: parent.verticalCenter
                    width: Math.min(implicitWidth, wordRow.width
                                    - (durationChip.visible ? durationChip.width + Ui.dp(8) : 0))
                    text: item.wordLabel
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    maximumLineCount: 1
                    color: AppColor.themeTextColor
                    font.pixelSize: Ui.sp(17)
                    font.bold: true
                }
                Rectangle {
                    id: durationChip
                    objectName: "myAudioDuration"
                    anchors.verticalCenter: parent.verticalCenter
                    x: word.width + Ui.dp(8)
                    visible: item.pronunciation.duration !== null
                    width: durationRow.implicitWidth + Ui.dp(12)
                    height: durationRow.implicitHeight + Ui.dp(4)
                    radius: height / 2
                    color: DesignTokens.withOpacity(DesignTokens.primary, 0.1)

                    Row {
                        id: durationRow
                        anchors.centerIn: parent
                        spacing: Ui.dp(3)
                        MaterialIcon { anchors.verticalCenter: parent.verticalCenter; name: "timer"; size: 13; color: item.accent }
                        Text {
                            anchors.verticalCenter: parent.verticalCenter
                            text: item.pronunciation.duration !== null ? item.pronunciation.duration + "s" : ""
                            textFormat: Text.PlainText
                            color: DesignTokens.textOn(DesignTokens.primary, item.dark)
                            font.pixelSize: Ui.sp(12)
                        }
                    }
                }
            }
            Item {
                id: userRow
                Layout.fillWidth: true
                implicitHeight: Math.max(avatar.height, name.implicitHeight)

                UserAvatar {
                    id: avatar
                    objectName: "myAudioAvatar"
                    anchors.verticalCenter: parent.verticalCenter
                    width: Ui.dp(20)
                    height: Ui.dp(20)
                    avatarUrl: item.pronunciation.userAvatar
                }
                Text {
                    id: name
                    objectName: "myAudioName"
                    anchors.verticalCenter: parent.verticalCenter
                    x: avatar.width + Ui.dp(6)
                    width: Math.min(implicitWidth, userRow.width - x
                                    - (uploadTime.visible ? uploadTime.implicitWidth + Ui.dp(6) : 0))
                    text: item.pronunciation.displayName
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    maximumLineCount: 1
                    color: AppColor.themeSecondaryTextColor
                    font.pixelSize: Ui.sp(13)
                }
                Text {
                    id: uploadTime
                    objectName: "myAudioTime"
                    anchors.verticalCenter: parent.verticalCenter
                    x: name.x + name.width + Ui.dp(6)
                    visible: text !== ""
                    text: item.pronunciation.uploadTimeText
                    textFormat: Text.PlainText
                    color: AppColor.themeSecondaryTextColor
                    font.pixelSize: Ui.sp(12)
                }
            }
        }

        UnifiedAppBarButton {
            id: menuButton
            objectName: "myAudioMenuButton"
            icon: "more_vert"
            tooltip: "更多操作"
            color: item.accent
            onPressed: menu.popup(menuButton, 0, menuButton.height)
        }
    }

    AppMenu {
        id: menu
        AppMenuItem {
            objectName: "myAudioDetail"
            text: "查看详情"
            iconName: "info_outline"
            onTriggered: if (item.hasWord) item.detailTapped()
        }
        AppMenuItem {
            objectName: "myAudioDelete"
            text: "删除音频"
            iconName: "delete_outline"
            danger: true
            onTriggered: item.deleteTapped()
        }
    }
}
