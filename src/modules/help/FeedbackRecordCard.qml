import QtQuick
import QtQuick.Layouts
import Queyan.Design
import Queyan.Widgets

// One of the user's feedbacks: the content with its status chip, the time
// it was sent and, when the makers replied, the reply. The form lists them
// with the reply mark in the theme colour; the progress page (`progress`)
// with a clock, the green "已回复" badge and two lines of body.
Rectangle {
    id: card

    required property var entry
    required property color statusTone
    required property string createdText
    property bool progress: false

    readonly property bool dark: ThemeService.isDarkMode
    readonly property color replyTone: progress ? FixedColors.green83 : DesignTokens.primary
    readonly property color replyInk: DesignTokens.textOn(replyTone, dark)

    objectName: "feedbackRecordCard"
    implicitHeight: column.implicitHeight + 2 * Ui.dp(16)
    radius: Ui.dp(16)
    color: AppColor.themeCardColor
    border.width: Ui.dp(1)
    border.color: DesignTokens.getThemeBorderColor(dark)

    ColumnLayout {
        id: column
        anchors { left: parent.left; right: parent.right; top: parent.top; margins: Ui.dp(16) }
        spacing: Ui.dp(10)

        RowLayout {
            Layout.fillWidth: true
            spacing: Ui.dp(10)
            Text {
                Layout.fillWidth: true
                text: card.entry.content
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                maximumLineCount: 2
                elide: Text.ElideRight
                color: AppColor.themeTextColor
                font.pixelSize: Ui.sp(15)
                font.bold: true
            }
            FeedbackStatusChip {
                Layout.alignment: Qt.AlignTop
                text: card.entry.statusDescription
                tone: card.statusTone
            }
        }
        Text {
            Layout.fillWidth: true
            text: card.entry.content
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            maximumLineCount: card.progress ? 2 : 3
            elide: Text.ElideRight
            color: AppColor.themeSecondaryTextColor
            font.pixelSize: Ui.sp(14)
        }
        RowLayout {
            Layout.fillWidth: true
            spacing: Ui.dp(4)
            MaterialIcon {
                visible: card.progress
                name: "schedule"
                size: 14
                color: AppColor.themeSecondaryTextColor
            }
            Text {
                objectName: "feedbackCreatedAt"
                Layout.fillWidth: true
                text: card.createdText
                textFormat: Text.PlainText
                color: AppColor.themeSecondaryTextColor
                font.pixelSize: Ui.sp(12)
            }
            Row {
                objectName: "feedbackReplyMark"
                visible: card.entry.hasReply
                spacing: Ui.dp(4)
                MaterialIcon {
                    anchors.verticalCenter: parent.verticalCenter
                    name: "reply"
                    size: 16
                    color: card.replyInk
                }
                Text {
                    anchors.verticalCenter: parent.verticalCenter
                    visible: card.progress
                    text: "已回复"
                    textFormat: Text.PlainText
                    color: card.replyInk
                    font.pixelSize: Ui.sp(12)
                    font.weight: Font.DemiBold
                }
            }
        }
        Rectangle {
            objectName: "feedbackReplyBox"
            Layout.fillWidth: true
            visible: card.entry.hasReply
            implicitHeight: reply.implicitHeight + 2 * Ui.dp(12)
            radius: Ui.dp(12)
            color: DesignTokens.withOpacity(card.replyTone, card.dark ? 0.16 : 0.1)

            ColumnLayout {
                id: reply
                anchors { left: parent.left; right: parent.right; top: parent.top; margins: Ui.dp(12) }
                spacing: Ui.dp(6)
                Row {
                    spacing: Ui.dp(6)
                    MaterialIcon {
                        anchors.verticalCenter: parent.verticalCenter
                        name: "admin_panel_settings"
                        size: 16
                        color: card.replyInk
                    }
                    Text {
                        anchors.verticalCenter: parent.verticalCenter
                        text: "管理员回复"
                        textFormat: Text.PlainText
                        color: card.replyInk
                        font.pixelSize: Ui.sp(13)
                        font.weight: Font.DemiBold
                    }
                }
                Text {
                    objectName: "feedbackReplyText"
                    Layout.fillWidth: true
                    text: card.entry.adminReply
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    color: AppColor.themeTextColor
                    font.pixelSize: Ui.sp(14)
                }
            }
        }
    }
}
