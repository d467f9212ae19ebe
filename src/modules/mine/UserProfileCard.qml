import QtQuick
import QtQuick.Shapes
import Queyan.Design
import Queyan.Domain.Account
import Queyan.Domain.Statistics
import Queyan.Widgets
import Queyan.Mine

// The signed-in user's card at the top of the Me tab: the avatar, the name
// with the gender chip and the masked id on frosted glass over a soft glow,
// crossed every 3 s by a faint light band. A tap anywhere reports `tapped`.
Item {
    id: card

    // The userProfile to show (id, username, avatar, gender).
    required property var userProfile
    property Item backdrop: null

    signal tapped()

    readonly property bool dark: ThemeService.isDarkMode
    readonly property int genderCode: userProfile ? Number(userProfile.gender) : 3
    readonly property color genderColor: GenderTable.color(genderCode)
    readonly property color genderText: StatisticsViews.readableOn(genderColor, dark)
    readonly property string avatarAddress: userProfile ? userProfile.avatar : ""

    objectName: "userProfileCard"
    implicitHeight: glass.implicitHeight

    // The glow, a little wider than the card.
    Shape {
        anchors.fill: parent
        anchors.margins: -Ui.dp(12)
        ShapePath {
            strokeWidth: -1
            fillGradient: RadialGradient {
                centerX: card.width / 2 + Ui.dp(12)
                centerY: card.height / 2 + Ui.dp(12)
                focalX: centerX
                focalY: centerY
                centerRadius: Math.max(card.width, card.height) / 2 + Ui.dp(12)
                GradientStop { position: 0; color: DesignTokens.withOpacity(DesignTokens.primary, 0.1) }
                GradientStop { position: 1; color: "transparent" }
            }
            startX: 0; startY: 0
            PathLine { x: card.width + 2 * Ui.dp(12); y: 0 }
            PathLine { x: card.width + 2 * Ui.dp(12); y: card.height + 2 * Ui.dp(12) }
            PathLine { x: 0; y: card.height + 2 * Ui.dp(12) }
            PathLine { x: 0; y: 0 }
        }
    }

    FrostedGlass {
        id: glass
        anchors.left: parent.left
        anchors.right: parent.right
        backdrop: card.backdrop
        radius: Ui.dp(20)
        padding: Ui.dp(20)
        shadowColor: DesignTokens.withOpacity(DesignTokens.tones.shadow, card.dark ? 0.3 : 0.15)
        shadowBlur: Ui.dp(20)
        shadowOffsetY: Ui.dp(6)
        underlay: TapArea {
            objectName: "userProfileCardTap"
            anchors.fill: parent
            ringRadius: glass.radius
            Accessible.name: "编辑个人资料"
            onTapped: card.tapped()
        }

        Row {
            width: parent.width
            spacing: Ui.dp(16)

            // The avatar: a circle of 60 in a thin white ring.
            Item {
                id: avatar
                objectName: "userProfileAvatar"
                anchors.verticalCenter: parent.verticalCenter
                width: Ui.dp(60)
                height: Ui.dp(60)

                readonly property bool hasAddress: card.avatarAddress !== ""

                NetworkImage {
                    id: picture
                    source: avatar.hasAddress ? card.avatarAddress : ""
                }
                DefaultAvatarWidget {
                    objectName: "userProfileDefaultAvatar"
                    anchors.fill: parent
                    size: avatar.width
                    visible: !avatar.hasAddress || picture.status === NetworkImage.Failed
                             || picture.status === NetworkImage.Null
                    nickname: card.userProfile ? card.userProfile.username : ""
                    userId: card.userProfile ? card.userProfile.id : ""
                    showBorder: false
                    borderWidth: 2
                    style: "gradient"
                }
                RoundedImage {
                    objectName: "userProfilePicture"
                    anchors.fill: parent
                    radius: width / 2
                    visible: avatar.hasAddress && picture.status === NetworkImage.Ready
                    source: picture.status === NetworkImage.Ready ? picture.localUrl : ""
                    decodeSize: Qt.size(2 * width, 2 * height)
                }
                ProgressRing {
                    objectName: "userProfileAvatarLoading"
                    anchors.centerIn: parent
                    visible: avatar.hasAddress && picture.status === NetworkImage.Loading
                    width: parent.width * 0.4
                    height: width
                    strokeWidth: 2
                }
                Rectangle {
                    anchors.fill: parent
                    anchors.margins: -Ui.dp(2)
                    radius: width / 2
                    color: "transparent"
                    border.width: Ui.dp(2)
                    border.color: DesignTokens.tones.avatarRing
                }
            }

            Column {
                anchors.verticalCenter: parent.verticalCenter
                width: parent.width - avatar.width - parent.spacing
                spacing: Ui.dp(8)

                Row {
                    width: parent.width
                    spacing: Ui.dp(8)

                    Text {
                        objectName: "userProfileName"
                        anchors.verticalCenter: parent.verticalCenter
                        width: Math.min(implicitWidth, parent.width - chip.width - parent.spacing)
                        text: card.userProfile ? card.userProfile.username : ""
                        textFormat: Text.PlainText
                        elide: Text.ElideRight
                        maximumLineCount: 1
                        color: DesignTokens.tones.textTitle
                        font.pixelSize: Ui.sp(20)
                        font.bold: true
                    }
                    Rectangle {
                        id: chip
                        objectName: "userProfileGenderChip"
                        anchors.verticalCenter: parent.verticalCenter
                        width: chipRow.implicitWidth + Ui.dp(14)
                        height: chipRow.implicitHeight + Ui.dp(6)
                        radius: Ui.dp(10)
                        color: DesignTokens.withOpacity(card.genderColor, card.dark ? 0.22 : 0.12)
                        border.width: 1
                        border.color: DesignTokens.withOpacity(card.genderColor, 0.5)

                        readonly property string icon: GenderTable.icon(card.genderCode)
                        readonly property string label: GenderTable.label(card.genderCode)

                        Row {
                            id: chipRow
                            anchors.centerIn: parent
                            spacing: Ui.dp(4)
                            MaterialIcon {
                                anchors.verticalCenter: parent.verticalCenter
                                name: chip.icon
                                size: 14
                                color: card.genderText
                            }
                            Text {
                                objectName: "userProfileGenderLabel"
                                anchors.verticalCenter: parent.verticalCenter
                                text: chip.label
                                textFormat: Text.PlainText
                                color: card.genderText
                                font.pixelSize: Ui.sp(12)
                                font.weight: Font.DemiBold
                            }
                        }
                    }
                }
                Text {
                    objectName: "userProfileId"
                    width: parent.width
                    text: MineViews.formatUserId(card.userProfile ? card.userProfile.id : "")
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    color: AppColor.themeSecondaryTextColor
                    font.family: "Monospace"
                    font.pixelSize: Ui.sp(13)
                }
            }
        }
    }

    // The light band, a third of the card wide and turned by 20°, cut by the
    // card's rounded edge; it moves by its gradient's ends and takes no taps.
    RoundedFill {
        id: band
        objectName: "userProfileSweep"
        anchors.fill: glass
        radius: glass.radius

        property real phase: -1
        readonly property real across: width / 3
        // The band's centre, from left of the card to right of it.
        readonly property real centerX: (width + across) * (phase + 1) / 2 - across / 2
        readonly property real dx: across / 2 * Math.cos(20 * Math.PI / 180)
        readonly property real dy: across / 2 * Math.sin(20 * Math.PI / 180)

        fillGradient: LinearGradient {
            x1: band.centerX - band.dx
            y1: band.height / 2 - band.dy
            x2: band.centerX + band.dx
            y2: band.height / 2 + band.dy
            GradientStop { position: 0; color: "transparent" }
            GradientStop { position: 0.5; color: DesignTokens.withOpacity("white", 0.1) }
            GradientStop { position: 1; color: "transparent" }
        }
        NumberAnimation on phase {
            from: -1
            to: 1
            duration: 3000
            easing.type: Easing.InOutQuad
            loops: Animation.Infinite
            running: card.visible
        }
    }
}
