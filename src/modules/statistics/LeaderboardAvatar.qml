import QtQuick
import Queyan.Design
import Queyan.Domain.Statistics
import Queyan.Widgets
import Queyan.Statistics

// A leaderboard user's round picture: the avatar's path completed to an
// address (an empty one asks for nothing), decoded at twice the drawn size;
// while it loads, when it fails and without one, a person icon half the
// size in `tone` on a pale tint of it.
Item {
    id: avatar

    required property string path
    required property color tone

    readonly property string address: RankViews.avatarAddress(path)
    readonly property bool showsPicture: address !== "" && picture.status === NetworkImage.Ready && shown.ready

    implicitWidth: Ui.dp(44)
    implicitHeight: implicitWidth

    NetworkImage {
        id: picture
        source: avatar.address
    }

    Rectangle {
        objectName: "leaderboardAvatarPlaceholder"
        anchors.fill: parent
        radius: width / 2
        visible: !avatar.showsPicture
        color: DesignTokens.withOpacity(avatar.tone, ThemeService.isDarkMode ? 0.25 : 0.15)
        MaterialIcon {
            anchors.centerIn: parent
            name: "person"
            size: avatar.width / 2
            color: StatisticsViews.readableOn(avatar.tone, ThemeService.isDarkMode)
        }
    }
    RoundedImage {
        id: shown
        objectName: "leaderboardAvatarPicture"
        anchors.fill: parent
        radius: width / 2
        visible: avatar.showsPicture
        decodeSize: Qt.size(2 * width, 2 * height)
        source: picture.status === NetworkImage.Ready ? picture.localUrl : ""
    }
}
