import QtQuick
import Queyan.Framework
import Queyan.Design
import Queyan.Widgets

// The way to the user's own recordings ("/my-audio").
GlassCard {
    id: card

    objectName: "statisticsMyAudioCard"
    padding: Ui.dp(20)
    horizontalMargin: Ui.dp(16)

    Item {
        width: parent.width
        height: Math.max(tile.height, texts.implicitHeight)

        Rectangle {
            id: tile
            anchors.verticalCenter: parent.verticalCenter
            width: Ui.dp(44)
            height: width
            radius: Ui.dp(12)
            color: DesignTokens.withOpacity(FixedColors.purple41, ThemeService.isDarkMode ? 0.3 : 0.12)
            MaterialIcon {
                anchors.centerIn: parent
                name: "mic"
                size: 22
                color: DesignTokens.tones.recordingAccent
            }
        }
        Column {
            id: texts
            anchors.left: tile.right
            anchors.leftMargin: Ui.dp(14)
            anchors.right: chevron.left
            anchors.rightMargin: Ui.dp(8)
            anchors.verticalCenter: parent.verticalCenter
            spacing: Ui.dp(4)
            Text {
                textFormat: Text.PlainText
                width: parent.width
                text: "我的音频"
                color: AppColor.themeTextColor
                font.pixelSize: Ui.sp(16)
                font.bold: true
                elide: Text.ElideRight
            }
            Text {
                textFormat: Text.PlainText
                width: parent.width
                text: "查看和管理您上传的单词发音音频"
                color: AppColor.themeSecondaryTextColor
                font.pixelSize: Ui.sp(13)
                wrapMode: Text.Wrap
            }
        }
        MaterialIcon {
            id: chevron
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            name: "chevron_right"
            size: 24
            color: AppColor.themeSecondaryTextColor
        }
        TapArea {
            objectName: "statisticsMyAudioTap"
            anchors.fill: parent
            anchors.margins: -Ui.dp(8)
            ringRadius: Ui.dp(12)
            onTapped: Navigator.toNamed("/my-audio")
        }
    }
}
