import QtQuick
import Queyan.Framework
import Queyan.Design
import Queyan.Widgets
import Queyan.Invite

// The user's invite code, one tile a character under a moving sheen, with
// the copy button and the reward notes. `code` follows the signed-in user's
// record, so a code that arrives while the page is open shows at once.
Item {
    id: card

    property string code: ""
    property real shimmer: 0
    readonly property bool dark: ThemeService.isDarkMode
    readonly property color primary: DesignTokens.primary
    readonly property color primaryText: DesignTokens.primaryText
    readonly property real pad: Ui.dp(18)

    signal copy()

    objectName: "inviteCodeCard"
    implicitHeight: column.implicitHeight + 2 * pad

    NumberAnimation on shimmer {
        running: Navigator.animated && card.code.length > 0
        loops: Animation.Infinite
        from: 0
        to: 1
        duration: 2000
    }

    BoxShadow {
        anchors.fill: parent
        anchors.margins: -margin
        radius: Ui.dp(20)
        blurRadius: Ui.dp(16)
        offsetY: Ui.dp(4)
        color: DesignTokens.withOpacity(card.primary, 0.15)
    }
    InviteCardSurface {
        anchors.fill: parent
        radius: Ui.dp(20)
        accent: DesignTokens.withOpacity(card.primary, 0.3)
    }

    Column {
        id: column
        x: card.pad
        y: card.pad
        width: card.width - 2 * card.pad
        spacing: Ui.dp(16)

        // The header and the copy button.
        Item {
            width: parent.width
            height: Math.max(headerRow.implicitHeight, copyButton.height)

            Row {
                id: headerRow
                anchors.verticalCenter: parent.verticalCenter
                width: parent.width - copyButton.width - Ui.dp(8)
                spacing: Ui.dp(12)
                Rectangle {
                    anchors.verticalCenter: parent.verticalCenter
                    width: Ui.dp(44)
                    height: width
                    radius: Ui.dp(12)
                    color: DesignTokens.withOpacity(card.primary, card.dark ? 0.25 : 0.12)
                    MaterialIcon {
                        anchors.centerIn: parent
                        name: "qr_code"
                        size: 24
                        color: DesignTokens.iconOn(card.primary, card.dark)
                    }
                }
                Column {
                    anchors.verticalCenter: parent.verticalCenter
                    width: parent.width - Ui.dp(56)
                    spacing: Ui.dp(2)
                    Text {
                        width: parent.width
                        text: "我的专属邀请码"
                        textFormat: Text.PlainText
                        elide: Text.ElideRight
                        color: AppColor.themeTextColor
                        font.pixelSize: Ui.sp(17)
                        font.bold: true
                    }
                    Text {
                        width: parent.width
                        text: "分享给好友，一起学习俄语"
                        textFormat: Text.PlainText
                        elide: Text.ElideRight
                        color: AppColor.themeSecondaryTextColor
                        font.pixelSize: Ui.sp(12)
                    }
                }
            }

            Item {
                id: copyButton
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                width: copyRow.implicitWidth + Ui.dp(28)
                height: copyRow.implicitHeight + Ui.dp(16)

                InviteGradient {
                    anchors.fill: parent
                    radius: height / 2
                    firstColor: DesignTokens.readable(DesignTokens.primary, "white", 4.5)
                    middleColor: DesignTokens.readable(DesignTokens.primary, "white", 4.5)
                    lastColor: DesignTokens.readable(DesignTokens.secondary, "white", 4.5)
                }
                Row {
                    id: copyRow
                    anchors.centerIn: parent
                    spacing: Ui.dp(4)
                    MaterialIcon {
                        anchors.verticalCenter: parent.verticalCenter
                        name: "content_copy"
                        size: 16
                        color: "white"
                    }
                    Text {
                        anchors.verticalCenter: parent.verticalCenter
                        text: "复制"
                        textFormat: Text.PlainText
                        color: "white"
                        font.pixelSize: Ui.sp(14)
                        font.bold: true
                    }
                }
                TapArea {
                    objectName: "inviteCopyButton"
                    anchors.fill: parent
                    ringRadius: height / 2
                    Accessible.role: Accessible.Button
                    Accessible.name: "复制邀请码"
                    onTapped: card.copy()
                }
            }
        }

        // The code, or its empty box.
        Item {
            objectName: "inviteCodeDisplay"
            width: parent.width
            height: card.code.length > 0 ? Ui.dp(84) : Ui.dp(72)

            InviteGradient {
                anchors.fill: parent
                visible: card.code.length > 0
                radius: Ui.dp(14)
                firstColor: DesignTokens.withOpacity(DesignTokens.primary, 0.08)
                middleColor: DesignTokens.withOpacity(DesignTokens.secondary, 0.08)
                lastColor: DesignTokens.withOpacity(DesignTokens.tertiary, 0.08)
                borderWidth: 1
                borderColor: DesignTokens.withOpacity(card.primary, 0.4)
            }
            InviteSheen {
                objectName: "inviteCodeSheen"
                anchors.fill: parent
                anchors.margins: 1
                radius: Ui.dp(14) - 1
                visible: card.code.length > 0
                progress: card.shimmer
                color: card.primary
            }
            Row {
                anchors.centerIn: parent
                visible: card.code.length > 0
                spacing: Ui.dp(6)

                Repeater {
                    model: card.code.length > 0 ? Array.from(card.code) : []
                    delegate: Rectangle {
                        required property string modelData
                        objectName: "inviteCodeTile"
                        readonly property real tile: Math.min(Ui.dp(40), (card.width - 2 * card.pad - Ui.dp(80))
                                                                          / Math.max(1, card.code.length) - Ui.dp(6))
                        anchors.verticalCenter: parent.verticalCenter
                        width: tile
                        height: Ui.dp(48)
                        radius: Ui.dp(10)
                        color: DesignTokens.tones.glassTile
                        border.width: 1
                        border.color: DesignTokens.withOpacity(card.primary, 0.25)
                        Text {
                            anchors.centerIn: parent
                            text: parent.modelData
                            textFormat: Text.PlainText
                            color: card.primaryText
                            font.pixelSize: Ui.sp(24)
                            font.weight: Font.ExtraBold
                        }
                    }
                }
                Rectangle {
                    objectName: "inviteVerifiedBadge"
                    anchors.verticalCenter: parent.verticalCenter
                    width: Ui.dp(30)
                    height: width
                    radius: width / 2
                    color: DesignTokens.withOpacity(FixedColors.emerald67, card.dark ? 0.25 : 0.15)
                    MaterialIcon {
                        anchors.centerIn: parent
                        name: "verified"
                        size: 18
                        color: DesignTokens.iconOn(FixedColors.emerald67, card.dark)
                    }
                }
            }
            Rectangle {
                objectName: "inviteCodeEmpty"
                anchors.fill: parent
                visible: card.code.length === 0
                radius: Ui.dp(14)
                color: DesignTokens.tones.codeFill
                border.width: 1
                border.color: DesignTokens.tones.codeBorder
                Row {
                    anchors.centerIn: parent
                    spacing: Ui.dp(8)
                    MaterialIcon {
                        anchors.verticalCenter: parent.verticalCenter
                        name: "hourglass_empty"
                        size: 20
                        color: AppColor.themeSecondaryTextColor
                    }
                    Text {
                        anchors.verticalCenter: parent.verticalCenter
                        text: "暂无邀请码"
                        textFormat: Text.PlainText
                        color: AppColor.themeSecondaryTextColor
                        font.pixelSize: Ui.sp(15)
                    }
                }
            }
        }

        // The reward notes.
        Rectangle {
            width: parent.width
            height: tips.implicitHeight + Ui.dp(24)
            radius: Ui.dp(12)
            color: DesignTokens.withOpacity(FixedColors.amber78, card.dark ? 0.14 : 0.08)
            border.width: 1
            border.color: Qt.rgba(1, 0.7, 0, 0.3)

            Column {
                id: tips
                x: Ui.dp(12)
                y: Ui.dp(12)
                width: parent.width - Ui.dp(24)
                spacing: Ui.dp(8)
                Row {
                    spacing: Ui.dp(6)
                    MaterialIcon {
                        anchors.verticalCenter: parent.verticalCenter
                        name: "tips_and_updates"
                        size: 16
                        color: DesignTokens.iconOn(FixedColors.amber78, card.dark)
                    }
                    Text {
                        anchors.verticalCenter: parent.verticalCenter
                        text: "邀请奖励说明"
                        textFormat: Text.PlainText
                        color: DesignTokens.textOn(FixedColors.amber78, card.dark)
                        font.pixelSize: Ui.sp(14)
                        font.bold: true
                    }
                }
                Repeater {
                    model: [InviteViews.rewardLine, "邀请无上限，邀请越多奖励越多！"]
                    delegate: Row {
                        required property string modelData
                        width: tips.width
                        spacing: Ui.dp(8)
                        Rectangle {
                            y: Ui.dp(7)
                            width: Ui.dp(6)
                            height: width
                            radius: width / 2
                            color: FixedColors.amber78
                        }
                        Text {
                            objectName: "inviteTip"
                            width: parent.width - Ui.dp(14)
                            text: parent.modelData
                            textFormat: Text.PlainText
                            wrapMode: Text.Wrap
                            color: AppColor.themeSecondaryTextColor
                            font.pixelSize: Ui.sp(13)
                        }
                    }
                }
            }
        }
    }
}
