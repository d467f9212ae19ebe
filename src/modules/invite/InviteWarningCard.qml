import QtQuick
import Queyan.Framework
import Queyan.Design
import Queyan.Widgets
import Queyan.Invite

// The rules of fair use, closed at first; its header opens and closes it.
Item {
    id: card

    property bool expanded: false
    readonly property bool dark: ThemeService.isDarkMode
    readonly property color yellow: FixedColors.yellow91
    readonly property color red: FixedColors.red53
    readonly property int duration: Navigator.animated ? 200 : 0

    objectName: "inviteWarningCard"
    implicitHeight: header.height + body.height + Ui.dp(8)

    Rectangle {
        anchors.fill: parent
        radius: Ui.dp(16)
        color: DesignTokens.withOpacity(FixedColors.yellow91, card.dark ? 0.1 : 0.12)
        border.width: 1
        border.color: Qt.rgba(0.96, 0.92, 0.17, 0.6)
    }

    Item {
        id: header
        width: parent.width
        height: Ui.dp(60)

        Row {
            anchors.verticalCenter: parent.verticalCenter
            x: Ui.dp(16)
            spacing: Ui.dp(12)
            Rectangle {
                anchors.verticalCenter: parent.verticalCenter
                width: Ui.dp(36)
                height: width
                radius: Ui.dp(10)
                color: Qt.rgba(0.96, 0.92, 0.17, 0.25)
                MaterialIcon {
                    anchors.centerIn: parent
                    name: "warning"
                    size: 20
                    color: DesignTokens.iconOn(card.yellow, card.dark)
                }
            }
            Text {
                anchors.verticalCenter: parent.verticalCenter
                text: "使用规范"
                textFormat: Text.PlainText
                color: DesignTokens.textOn(card.yellow, card.dark)
                font.pixelSize: Ui.sp(16)
                font.bold: true
            }
        }
        MaterialIcon {
            objectName: "inviteRulesArrow"
            anchors.right: parent.right
            anchors.rightMargin: Ui.dp(16)
            anchors.verticalCenter: parent.verticalCenter
            name: "keyboard_arrow_down"
            size: 24
            color: DesignTokens.iconOn(card.yellow, card.dark)
            rotation: card.expanded ? 180 : 0
            Behavior on rotation { NumberAnimation { duration: card.duration } }
        }
        TapArea {
            objectName: "inviteRulesHeader"
            anchors.fill: parent
            ringRadius: Ui.dp(16)
            Accessible.role: Accessible.Button
            Accessible.name: card.expanded ? "收起使用规范" : "展开使用规范"
            onTapped: card.expanded = !card.expanded
        }
    }

    Item {
        id: body
        objectName: "inviteRulesBody"
        anchors.top: header.bottom
        width: parent.width
        height: card.expanded ? rules.implicitHeight + Ui.dp(16) : 0
        clip: true
        visible: height > 0
        Behavior on height { NumberAnimation { duration: card.duration; easing.type: Easing.InOutQuad } }

        Rectangle {
            id: rules
            x: Ui.dp(16)
            width: parent.width - Ui.dp(32)
            implicitHeight: rulesColumn.implicitHeight + Ui.dp(28)
            height: implicitHeight
            radius: Ui.dp(12)
            color: DesignTokens.tones.warningInset

            Column {
                id: rulesColumn
                x: Ui.dp(14)
                y: Ui.dp(14)
                width: parent.width - Ui.dp(28)
                spacing: Ui.dp(10)

                Text {
                    width: parent.width
                    text: "为维护公平的邀请环境，请勿进行以下违规行为："
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    color: AppColor.themeTextColor
                    font.pixelSize: Ui.sp(14)
                    font.bold: true
                }
                Repeater {
                    model: ["使用机器或脚本批量注册账号", "创建虚假账号或僵尸账号", "恶意刷邀请奖励或滥用系统漏洞",
                        "通过不正当手段获取邀请奖励", "违反平台用户协议的其他行为"]
                    delegate: Row {
                        required property string modelData
                        width: rulesColumn.width
                        spacing: Ui.dp(8)
                        MaterialIcon {
                            name: "close"
                            size: 16
                            color: DesignTokens.iconOn(card.red, card.dark)
                        }
                        Text {
                            objectName: "inviteRule"
                            width: parent.width - Ui.dp(24)
                            text: parent.modelData
                            textFormat: Text.PlainText
                            wrapMode: Text.Wrap
                            color: AppColor.themeSecondaryTextColor
                            font.pixelSize: Ui.sp(13)
                        }
                    }
                }
                Rectangle {
                    width: parent.width
                    height: consequence.implicitHeight + Ui.dp(20)
                    radius: Ui.dp(10)
                    color: DesignTokens.withOpacity(FixedColors.red53, card.dark ? 0.16 : 0.08)
                    border.width: 1
                    border.color: Qt.rgba(0.94, 0.18, 0.35, 0.3)
                    Row {
                        x: Ui.dp(10)
                        y: Ui.dp(10)
                        width: parent.width - Ui.dp(20)
                        spacing: Ui.dp(8)
                        MaterialIcon {
                            name: "block"
                            size: 18
                            color: DesignTokens.iconOn(card.red, card.dark)
                        }
                        Text {
                            id: consequence
                            width: parent.width - Ui.dp(26)
                            text: "违规后果：一经发现，将取消违规账号的邀请奖励资格，严重者将被永久封禁账号"
                            textFormat: Text.PlainText
                            wrapMode: Text.Wrap
                            color: DesignTokens.textOn(card.red, card.dark)
                            font.pixelSize: Ui.sp(13)
                        }
                    }
                }
            }
        }
    }
}
