import QtQuick
import Queyan.Framework
import Queyan.Design
import Queyan.Widgets
import Queyan.BookResources

// The fixed legal notice of the detail page.
Rectangle {
    id: notice

    readonly property color accent: DesignTokens.tones.errorText

    objectName: "bookResourceDisclaimer"
    implicitHeight: column.implicitHeight + Ui.dp(40)
    radius: Ui.dp(16)
    color: DesignTokens.tones.card
    border.color: DesignTokens.withOpacity(accent, 0.3)

    Column {
        id: column
        x: Ui.dp(20)
        y: Ui.dp(20)
        width: parent.width - Ui.dp(40)
        spacing: Ui.dp(12)

        Row {
            spacing: Ui.dp(8)
            MaterialIcon { anchors.verticalCenter: parent.verticalCenter; name: "warning"; size: Ui.dp(22); color: notice.accent }
            Text {
                anchors.verticalCenter: parent.verticalCenter
                text: "免责声明与法律提示"
                textFormat: Text.PlainText
                color: DesignTokens.tones.textHeading
                font.pixelSize: Ui.sp(17)
                font.bold: true
            }
        }
        Repeater {
            model: [
                { icon: "info", text: "本资源由第三方用户上传分享，平台仅提供信息展示服务" },
                { icon: "school", text: "资源仅供个人学习、研究使用，严禁用于任何商业用途" },
                { icon: "copyright", text: "请尊重知识产权，支持正版图书。如有侵权，请联系我们删除" },
                { icon: "timer", text: "建议下载后24小时内删除，避免侵犯著作权人合法权益" },
                { icon: "gavel", text: "禁止传播、复制、出售本资源。违者自行承担法律责任" },
                { icon: "verified_user", text: "平台不对资源内容、准确性、完整性作任何保证" },
                { icon: "report_problem", text: "因下载、使用本资源产生的任何纠纷与本平台无关" }
            ]
            delegate: Row {
                required property var modelData
                width: column.width
                spacing: Ui.dp(10)
                MaterialIcon { name: modelData.icon; size: Ui.dp(18); color: notice.accent }
                Text {
                    width: parent.width - Ui.dp(28)
                    text: modelData.text
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    lineHeight: 1.6
                    color: DesignTokens.tones.text
                    font.pixelSize: Ui.sp(14)
                }
            }
        }
        Rectangle {
            width: parent.width
            height: agree.implicitHeight + Ui.dp(16)
            radius: Ui.dp(8)
            color: DesignTokens.withOpacity(notice.accent, 0.08)
            Row {
                id: agree
                x: Ui.dp(10)
                anchors.verticalCenter: parent.verticalCenter
                spacing: Ui.dp(6)
                MaterialIcon { name: "check_circle"; size: Ui.dp(16); color: notice.accent }
                Text {
                    width: parent.parent.width - Ui.dp(42)
                    text: "点击下载即表示您已阅读并同意遵守以上条款"
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    color: DesignTokens.tones.textMuted
                    font.pixelSize: Ui.sp(12)
                    font.weight: Font.DemiBold
                }
            }
        }
    }
}
