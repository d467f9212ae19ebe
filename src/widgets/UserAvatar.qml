import QtQuick
import Queyan.Design
import Queyan.Widgets

// A round avatar: the picture at `avatarUrl` (a server path or a full
// address), or, when that is absent, the signed-in user's picture. While the
// picture loads a small ring turns; without a picture, or when it cannot be
// had, the drawn default of the signed-in user (else of this device) shows,
// outlined.
Item {
    id: root

    // Absent (undefined or null): the signed-in user's picture.
    property var avatarUrl
    // Some callers pass a name; the avatar does not show it.
    property string text
    // Someone other than the signed-in user (a recording's uploader): without
    // a picture address they have none, and their own default is drawn.
    property string ownerNickname
    property string ownerId

    readonly property bool forOther: ownerNickname !== "" || ownerId !== ""
    readonly property string address: avatarUrl === undefined || avatarUrl === null
                                      ? (forOther ? "" : user.signedInAvatar) : String(avatarUrl)
    readonly property bool showsPicture: address !== "" && picture.status === NetworkImage.Ready && shown.ready

    objectName: "userAvatar"
    implicitWidth: Ui.dp(40)
    implicitHeight: Ui.dp(40)

    DefaultAvatar {
        id: user
    }
    NetworkImage {
        id: picture
        source: root.address
    }

    DefaultAvatarWidget {
        objectName: "userAvatarDefault"
        anchors.centerIn: parent
        size: Math.min(root.width, root.height)
        visible: !root.showsPicture && (root.address === "" || picture.status !== NetworkImage.Loading)
        nickname: root.forOther ? root.ownerNickname : user.signedInNickname
        userId: root.forOther ? root.ownerId : user.fallbackUserId
        showBorder: true
        borderWidth: 2
    }
    RoundedImage {
        id: shown
        objectName: "userAvatarPicture"
        anchors.fill: parent
        radius: Math.min(width, height) / 2
        visible: root.showsPicture
        source: picture.status === NetworkImage.Ready ? picture.localUrl : ""
    }
    ProgressRing {
        objectName: "userAvatarLoading"
        anchors.centerIn: parent
        visible: root.address !== "" && picture.status === NetworkImage.Loading
        width: 0.3 * Math.min(root.width, root.height)
        height: width
        strokeWidth: 2
    }
}
