import QtQuick
import Queyan.Framework
import Queyan.Design
import Queyan.Widgets
import Queyan.Invite

// The banner at the top of the invite page: the headline with its floating
// gift, the three steps of a referral and the share button. The pulse
// breathes in the shadows, the corner circles and the button's glow; the
// stars twinkle with the shimmer.
Item {
    id: hero

    property real pulse: 0.8
    property real floatOffset: 0
    property real shimmer: 0
    readonly property color first: DesignTokens.readable(DesignTokens.primary, "white", 4.5)
    readonly property color middle: DesignTokens.readable(DesignTokens.secondary, "white", 4.5)
    readonly property color last: DesignTokens.readable(DesignTokens.tertiary, "white", 4.5)
    readonly property real pad: Ui.dp(20)

    signal share()

    objectName: "inviteHero"
    implicitHeight: content.implicitHeight + 2 * pad

    SequentialAnimation on pulse {
        running: Navigator.animated
        loops: Animation.Infinite
        NumberAnimation { from: 0.8; to: 1.0; duration: 2000; easing.type: Easing.InOutQuad }
        NumberAnimation { from: 1.0; to: 0.8; duration: 2000; easing.type: Easing.InOutQuad }
    }
    SequentialAnimation on floatOffset {
        running: Navigator.animated
        loops: Animation.Infinite
        NumberAnimation { from: -8; to: 8; duration: 3000; easing.type: Easing.InOutQuad }
        NumberAnimation { from: 8; to: -8; duration: 3000; easing.type: Easing.InOutQuad }
    }
    NumberAnimation on shimmer {
        running: Navigator.animated
        loops: Animation.Infinite
        from: 0
        to: 1
        duration: 2500
    }

    BoxShadow {
        id: primaryGlow
        anchors.fill: parent
        anchors.margins: -margin
        radius: Ui.dp(24)
        blurRadius: Ui.dp(24)
        offsetY: Ui.dp(8)
        color: DesignTokens.withOpacity(DesignTokens.primary, 0.35)
        opacity: hero.pulse
    }
    BoxShadow {
        anchors.fill: parent
        anchors.margins: -margin
        radius: Ui.dp(24)
        blurRadius: Ui.dp(36)
        offsetY: Ui.dp(14)
        color: DesignTokens.withOpacity(DesignTokens.secondary, 0.25)
        opacity: (hero.pulse - 0.8) * 5
    }

    InviteGradient {
        anchors.fill: parent
        radius: Ui.dp(24)
        firstColor: hero.first
        middleColor: hero.middle
        lastColor: hero.last
    }

    // The corner circles, cut by the banner's rounded edge (a clip would cut
    // them square, and the corner outside the banner would show them).
    RoundedFillCircle {
        anchors.fill: parent
        radius: Ui.dp(24)
        circleRadius: Ui.dp(70)
        centerX: width - circleRadius * 0.2
        centerY: circleRadius * 0.2
        opacity: 0.1 * hero.pulse
    }
    RoundedFillCircle {
        anchors.fill: parent
        radius: Ui.dp(24)
        circleRadius: Ui.dp(50)
        centerX: circleRadius * 0.2
        centerY: height - circleRadius * 0.2
        opacity: 0.08 * hero.pulse
    }

    // The stars, clipped to the banner; they stand well inside its corners.
    Item {
        anchors.fill: parent
        clip: true

        Repeater {
            model: [Qt.point(0.78, 0.18), Qt.point(0.92, 0.46), Qt.point(0.62, 0.1), Qt.point(0.86, 0.78)]
            delegate: MaterialIcon {
                required property point modelData
                required property int index
                objectName: "inviteStar"
                x: modelData.x * hero.width
                y: modelData.y * hero.height
                name: "star"
                size: 12 + 2 * index
                color: "white"
                opacity: InviteViews.twinkleOpacity(hero.shimmer, index)
            }
        }
    }

    Column {
        id: content
        x: hero.pad
        y: hero.pad
        width: hero.width - 2 * hero.pad
        spacing: Ui.dp(18)

        // The header: the gift lifted by the float, the headline and the reward line.
        Row {
            width: parent.width
            spacing: Ui.dp(14)

            Item {
                width: Ui.dp(56)
                height: width
                Rectangle {
                    width: parent.width
                    height: width
                    y: Ui.dp(hero.floatOffset)
                    radius: Ui.dp(16)
                    color: Qt.rgba(1, 1, 1, 0.2)
                    MaterialIcon {
                        anchors.centerIn: parent
                        name: "card_giftcard"
                        size: 30
                        color: "white"
                    }
                }
            }
            Column {
                width: parent.width - Ui.dp(70)
                spacing: Ui.dp(6)
                Text {
                    objectName: "inviteHeadline"
                    width: parent.width
                    text: InviteViews.headline
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    color: "white"
                    font.pixelSize: Ui.sp(22)
                    font.weight: Font.ExtraBold
                }
                Text {
                    width: parent.width
                    text: InviteViews.rewardLine
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    color: "white"
                    font.pixelSize: Ui.sp(13)
                }
            }
        }

        // The three steps.
        Rectangle {
            width: parent.width
            height: steps.implicitHeight + Ui.dp(24)
            radius: Ui.dp(16)
            color: Qt.rgba(1, 1, 1, 0.15)
            border.width: 1
            border.color: Qt.rgba(1, 1, 1, 0.25)

            Row {
                id: steps
                anchors.centerIn: parent
                width: parent.width - Ui.dp(16)
                readonly property real arrow: Ui.dp(18)
                readonly property real stepWidth: (width - 2 * arrow) / 3

                Repeater {
                    model: [
                        { icon: "person_add", title: "邀请好友", caption: "分享专属邀请码", highlight: false },
                        { icon: "how_to_reg", title: "好友注册", caption: "使用邀请码注册", highlight: false },
                        { icon: "military_tech", title: "双方获奖", caption: InviteViews.rewardCaption, highlight: true }
                    ]
                    delegate: Row {
                        required property var modelData
                        required property int index

                        Column {
                            width: steps.stepWidth
                            spacing: Ui.dp(4)
                            Rectangle {
                                anchors.horizontalCenter: parent.horizontalCenter
                                width: Ui.dp(40)
                                height: width
                                radius: width / 2
                                color: modelData.highlight ? FixedColors.amber82 : Qt.rgba(1, 1, 1, 0.25)
                                MaterialIcon {
                                    anchors.centerIn: parent
                                    name: modelData.icon
                                    size: 22
                                    color: modelData.highlight ? FixedColors.brown21 : "white"
                                }
                            }
                            Text {
                                width: parent.width
                                horizontalAlignment: Text.AlignHCenter
                                text: modelData.title
                                textFormat: Text.PlainText
                                color: modelData.highlight ? FixedColors.amber90 : "white"
                                font.pixelSize: Ui.sp(13)
                                font.bold: true
                            }
                            Text {
                                objectName: "inviteStepCaption"
                                width: parent.width
                                horizontalAlignment: Text.AlignHCenter
                                text: modelData.caption
                                textFormat: Text.PlainText
                                wrapMode: Text.Wrap
                                color: "white"
                                font.pixelSize: Ui.sp(11)
                            }
                        }
                        Item {
                            visible: index < 2
                            width: steps.arrow
                            height: Ui.dp(40)
                            MaterialIcon {
                                anchors.centerIn: parent
                                name: "arrow_forward_ios"
                                size: 12
                                color: Qt.rgba(1, 1, 1, 0.8)
                            }
                        }
                    }
                }
            }
        }

        // The note and the share button.
        Row {
            width: parent.width
            spacing: Ui.dp(12)

            Rectangle {
                width: parent.width - shareButton.width - parent.spacing
                height: shareButton.height
                radius: Ui.dp(12)
                color: Qt.rgba(1, 0.76, 0.03, 0.22)
                border.width: 1
                border.color: Qt.rgba(1, 0.84, 0.3, 0.5)
                Row {
                    anchors.verticalCenter: parent.verticalCenter
                    x: Ui.dp(12)
                    spacing: Ui.dp(6)
                    MaterialIcon {
                        anchors.verticalCenter: parent.verticalCenter
                        name: "local_fire_department"
                        size: 18
                        color: FixedColors.amber90
                    }
                    Text {
                        anchors.verticalCenter: parent.verticalCenter
                        text: "邀请越多 奖励越多"
                        textFormat: Text.PlainText
                        color: "white"
                        font.pixelSize: Ui.sp(13)
                        font.bold: true
                    }
                }
            }

            Item {
                id: shareButton
                width: shareRow.implicitWidth + Ui.dp(36)
                height: shareRow.implicitHeight + Ui.dp(20)

                BoxShadow {
                    anchors.fill: parent
                    anchors.margins: -margin
                    radius: height / 2
                    blurRadius: Ui.dp(14)
                    color: Qt.rgba(1, 1, 1, 0.6)
                    opacity: hero.pulse
                }
                Rectangle {
                    anchors.fill: parent
                    radius: height / 2
                    color: "white"
                }
                Row {
                    id: shareRow
                    anchors.centerIn: parent
                    spacing: Ui.dp(6)
                    MaterialIcon {
                        anchors.verticalCenter: parent.verticalCenter
                        name: "share"
                        size: 18
                        color: DesignTokens.readable(DesignTokens.primary, "white", 4.5)
                    }
                    Text {
                        anchors.verticalCenter: parent.verticalCenter
                        text: "立即邀请"
                        textFormat: Text.PlainText
                        color: DesignTokens.readable(DesignTokens.primary, "white", 4.5)
                        font.pixelSize: Ui.sp(15)
                        font.bold: true
                    }
                }
                TapArea {
                    objectName: "inviteShareButton"
                    anchors.fill: parent
                    ringRadius: height / 2
                    Accessible.role: Accessible.Button
                    Accessible.name: "立即邀请"
                    onTapped: hero.share()
                }
            }
        }
    }
}
