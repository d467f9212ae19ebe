import QtQuick
import Queyan.Framework
import Queyan.Design
import Queyan.Widgets

// The general picture view for a local file or a server address, with its
// loading and failure states, framed by its kind (ExImageType): avatars in a
// circle, plain pictures in their box, full pictures whole and zoomable.
// A tap runs `tapAction` when set, else opens the picture in the photo browser.
//   ExImage { exType: ExImageType.BigAvatar; url: user.avatar; width: Ui.dp(112); height: Ui.dp(112) }
Item {
    id: root

    property int exType: ExImageType.BigAvatar
    property string filePath
    property string url
    property var tapAction: null
    property int fillMode: Image.PreserveAspectCrop

    readonly property int framing: ExImageUtils.framing(exType)
    readonly property real defaultSide: ExImageUtils.defaultSide(exType)
    readonly property bool fromFile: filePath !== ""
    readonly property bool fromNetwork: !fromFile && url !== ""
    // The shown picture's state once its file is at hand.
    readonly property int pictureState: framing === ExImageType.Circle
                                        ? (rounded.ready ? NetworkImage.Ready : NetworkImage.Failed)
                                        : stateOf(framing === ExImageType.Box ? boxed.status : whole.status)
    // Null (no source), loading, ready or failed.
    readonly property int state: fromFile ? pictureState
                                          : fromNetwork ? (network.status === NetworkImage.Ready ? pictureState
                                                                                                  : network.status)
                                                        : NetworkImage.Null
    readonly property url pictureUrl: fromFile ? ExImageUtils.fileUrl(filePath) : network.localUrl

    function stateOf(imageStatus) {
        return imageStatus === Image.Ready ? NetworkImage.Ready
                                           : imageStatus === Image.Error ? NetworkImage.Failed : NetworkImage.Loading
    }

    objectName: "exImage"
    implicitWidth: defaultSide >= 0 ? Ui.dp(defaultSide) : (parent ? parent.width : 0)
    implicitHeight: defaultSide >= 0 ? Ui.dp(defaultSide) : (parent ? parent.height : 0)

    Component.onCompleted: ExImageUtils.logBuild(exType, filePath, url, width > 0 ? width : NaN,
                                                 height > 0 ? height : NaN)

    NetworkImage {
        id: network
        source: root.fromNetwork ? root.url : ""
    }
    DefaultAvatarWidget {
        objectName: "exImageDefaultAvatar"
        anchors.centerIn: parent
        visible: !root.fromFile && !root.fromNetwork
        size: root.width
    }

    Item {
        id: frame
        anchors.fill: parent
        visible: root.state === NetworkImage.Ready

        RoundedImage {
            id: rounded
            objectName: "exImageAvatar"
            anchors.fill: parent
            visible: root.framing === ExImageType.Circle
            radius: width / 2
            source: root.framing === ExImageType.Circle ? root.pictureUrl : ""
        }
        Image {
            id: boxed
            objectName: "exImagePicture"
            anchors.fill: parent
            visible: root.framing === ExImageType.Box
            clip: true
            source: root.framing === ExImageType.Box ? root.pictureUrl : ""
            fillMode: root.fillMode
            asynchronous: true
        }
        ZoomableImage {
            id: whole
            anchors.fill: parent
            visible: root.framing === ExImageType.Whole
            source: root.framing === ExImageType.Whole ? root.pictureUrl : ""
            minimumScale: 0.9
            maximumScale: 3
            elasticMinimum: 0.7
            elasticMaximum: 3.5
        }
    }

    ProgressRing {
        objectName: "exImageLoading"
        anchors.centerIn: parent
        visible: root.state === NetworkImage.Loading
        width: 0.2 * Math.min(root.width, root.height)
        height: width
        strokeWidth: Ui.dp(3)
    }

    MaterialIcon {
        objectName: "exImageFailed"
        anchors.centerIn: parent
        visible: root.state === NetworkImage.Failed
        name: "wifi_off"
        size: 0.7 * root.width / Ui.scale
        color: FixedColors.grey23
    }

    TapHandler {
        onTapped: {
            if (root.state === NetworkImage.Failed && root.fromNetwork)
                network.reload()
            else if (root.tapAction)
                root.tapAction()
            else
                Navigator.push(Qt.resolvedUrl("PhotoBrowser.qml"), {
                    items: [{ url: root.url, text: "", flag: false }],
                    initialIndex: 0
                }, PageTransition.None)
        }
    }
}
