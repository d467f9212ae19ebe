import QtQuick
import QtQuick.Layouts
import Queyan.Design
import Queyan.Widgets
import Queyan.Domain.Recordings

// One recording: its play button, the uploader's avatar and name, its
// length and upload time, and, for the user's own in the mine view, delete
// (deleteRequested; the host confirms).
Rectangle {
    id: item

    property wordPronunciation pronunciation
    property bool isDarkMode: false
    property bool showDeleteButton: false
    property WordPronunciationController controller

    signal deleteRequested(var record)

    readonly property bool isPlaying: controller !== null && pronunciation.id !== null
                                      && controller.currentPlayingId === pronunciation.id
    readonly property bool canDelete: showDeleteButton && pronunciation.isMine
    // Tab reached one of its buttons.
    readonly property bool focusInside: play.activeFocus || deleteTap.activeFocus
    readonly property color accent: DesignTokens.themeColor

    objectName: "pronunciationItem"
    implicitHeight: content.implicitHeight + Ui.dp(24)
    radius: Ui.dp(20)
    color: DesignTokens.tonesFor(isDarkMode).itemFill
    border.width: 1
    border.color: isDarkMode ? DesignTokens.tonesFor(true).faintOutline : DesignTokens.withOpacity(DesignTokens.primary, 0.1)

    RowLayout {
        id: content
        anchors.fill: parent
        anchors.margins: Ui.dp(12)
        spacing: Ui.dp(12)

        AudioPlayButton {
            id: play
            objectName: "pronunciationPlay"
            size: Ui.dp(44)
            icon: item.isPlaying ? "pause" : "play_arrow"
            iconColor: item.isPlaying ? "white" : item.accent
            glowColor: item.isPlaying ? DesignTokens.primary : "transparent"
            gradientColors: item.isPlaying ? [DesignTokens.primary, DesignTokens.primary]
                                           : [DesignTokens.withOpacity(DesignTokens.primary, 0.15),
                                              DesignTokens.withOpacity(DesignTokens.primary, 0.1)]
            Accessible.name: item.isPlaying ? "停止播放" : "播放发音"
            onTapped: if (item.controller) item.controller.play(item.pronunciation)
        }

        Rectangle {
            Layout.preferredWidth: Ui.dp(48)
            Layout.preferredHeight: Ui.dp(48)
            radius: width / 2
            color: "transparent"
            border.width: Ui.dp(2)
            border.color: DesignTokens.withOpacity(DesignTokens.primary, 0.2)
            UserAvatar {
                objectName: "pronunciationAvatar"
                anchors.centerIn: parent
                width: Ui.dp(42)
                height: Ui.dp(42)
                avatarUrl: item.pronunciation.userAvatar
                ownerNickname: item.pronunciation.displayName
                ownerId: item.pronunciation.userId
            }
        }

        ColumnLayout {
            Layout.fillWidth: true
            spacing: Ui.dp(4)
            Text {
                objectName: "pronunciationName"
                Layout.fillWidth: true
                text: item.pronunciation.displayName
                textFormat: Text.PlainText
                elide: Text.ElideRight
                maximumLineCount: 1
                font.pixelSize: Ui.sp(16)
                font.bold: true
                color: AppColor.themeTextColor
            }
            Row {
                objectName: "pronunciationChips"
                spacing: Ui.dp(12)
                Row {
                    objectName: "pronunciationDuration"
                    visible: item.pronunciation.duration !== null
                    spacing: Ui.dp(3)
                    MaterialIcon { anchors.verticalCenter: parent.verticalCenter; name: "timer"; size: 14; color: item.accent }
                    Text {
                        textFormat: Text.PlainText
                        anchors.verticalCenter: parent.verticalCenter
                        text: item.pronunciation.duration !== null ? item.pronunciation.duration + "秒" : ""
                        font.pixelSize: Ui.sp(12)
                        color: item.accent
                    }
                }
                Row {
                    objectName: "pronunciationTime"
                    visible: item.pronunciation.uploadTimeText !== ""
                    spacing: Ui.dp(3)
                    MaterialIcon {
                        anchors.verticalCenter: parent.verticalCenter
                        name: "access_time"
                        size: 14
                        color: AppColor.themeSecondaryTextColor
                    }
                    Text {
                        textFormat: Text.PlainText
                        anchors.verticalCenter: parent.verticalCenter
                        text: item.pronunciation.uploadTimeText
                        font.pixelSize: Ui.sp(12)
                        color: AppColor.themeSecondaryTextColor
                    }
                }
            }
        }

        Rectangle {
            objectName: "pronunciationDelete"
            visible: item.canDelete
            Layout.preferredWidth: Ui.dp(36)
            Layout.preferredHeight: Ui.dp(36)
            radius: width / 2
            color: DesignTokens.withOpacity(FixedColors.red53, 0.1)
            Accessible.role: Accessible.Button
            Accessible.name: "删除发音"
            MaterialIcon { anchors.centerIn: parent; name: "delete_outline"; size: 20; color: FixedColors.red53 }
            TapArea {
                id: deleteTap
                anchors.fill: parent
                enabled: item.canDelete
                ringRadius: parent.radius
                onTapped: item.deleteRequested(item.pronunciation)
            }
        }
    }
}
