import QtQuick
import QtQuick.Layouts
import Queyan.Design
import Queyan.Widgets

// The start page's header: what listening training is, how it works, and
// that nothing of it is recorded.
GlassCard {
    id: header

    objectName: "listeningHeaderCard"
    padding: Ui.dp(20)
    spacing: Ui.dp(14)

    RowLayout {
        width: parent.width
        spacing: Ui.dp(14)
        Rectangle {
            implicitWidth: Ui.dp(52)
            implicitHeight: Ui.dp(52)
            radius: Ui.dp(14)
            gradient: Gradient {
                orientation: Gradient.Horizontal
                GradientStop { position: 0; color: DesignTokens.primary }
                GradientStop { position: 1; color: DesignTokens.secondary }
            }
            MaterialIcon { anchors.centerIn: parent; name: "headphones"; size: 28; color: "white" }
        }
        ColumnLayout {
            Layout.fillWidth: true
            spacing: Ui.dp(4)
            Text {
                Layout.fillWidth: true
                text: "听力训练"
                textFormat: Text.PlainText
                color: AppColor.themeTextColor
                font.pixelSize: Ui.sp(20)
                font.bold: true
            }
            Text {
                Layout.fillWidth: true
                text: "通过听写练习提高俄语听力水平"
                textFormat: Text.PlainText
                color: AppColor.themeSecondaryTextColor
                font.pixelSize: Ui.sp(14)
                wrapMode: Text.Wrap
            }
        }
    }

    Column {
        width: parent.width
        spacing: Ui.dp(6)
        Repeater {
            model: ["从每日学习或待复习单词中获取", "自动获取所有可用单词，无需设置数量", "可重复播放音频，反复练习"]
            delegate: Text {
                required property string modelData
                width: parent.width
                text: "• " + modelData
                textFormat: Text.PlainText
                color: AppColor.themeTextColor
                font.pixelSize: Ui.sp(14)
                wrapMode: Text.Wrap
            }
        }
    }

    Rectangle {
        width: parent.width
        implicitHeight: notice.implicitHeight + Ui.dp(20)
        radius: Ui.dp(10)
        color: DesignTokens.withOpacity(DesignTokens.tones.cautionText, ThemeService.isDarkMode ? 0.16 : 0.1)
        border.width: 1
        border.color: DesignTokens.withOpacity(DesignTokens.tones.cautionText, 0.35)
        RowLayout {
            id: notice
            anchors { left: parent.left; right: parent.right; verticalCenter: parent.verticalCenter; margins: Ui.dp(10) }
            spacing: Ui.dp(8)
            MaterialIcon { name: "info_outline"; size: 18; color: DesignTokens.tones.cautionText }
            Text {
                objectName: "listeningNoSyncNotice"
                Layout.fillWidth: true
                text: "此功能没有记录同步，不会记录您的学习进度"
                textFormat: Text.PlainText
                color: DesignTokens.tones.cautionText
                font.pixelSize: Ui.sp(13)
                wrapMode: Text.Wrap
            }
        }
    }
}
