import QtQuick
import Queyan.Framework
import Queyan.Design
import Queyan.Widgets
import Queyan.Shell

// The marketing poster over the home: its picture in a rounded box that
// grows and fades in once the picture's shape is known, a close button, and
// a tap on the picture that closes the popup with "click" (the caller then
// follows the link). A tap on the barrier closes it without either.
Item {
    id: dialog

    required property marketingPoster poster
    readonly property int duration: Navigator.animated ? 300 : 0
    property bool leaving: false

    objectName: "marketingPosterDialog"
    implicitWidth: popup.box.width
    implicitHeight: popup.box.height
    opacity: 0
    scale: 0.8

    function leave(result) {
        if (leaving)
            return
        leaving = true
        exit.result = result
        exit.start()
    }

    MarketingPosterPopupState {
        id: popup
        windowSize: dialog.Window.window ? Qt.size(dialog.Window.window.width, dialog.Window.window.height)
                                         : Qt.size(0, 0)
        onImageReadyChanged: if (imageReady) enter.start()
    }
    Component.onCompleted: popup.begin(poster.imageUrl)

    NetworkImage {
        id: network
        source: dialog.poster.imageUrl
        onStatusChanged: {
            if (status === NetworkImage.Failed)
                popup.imageFailedWith("图片下载失败: " + dialog.poster.imageUrl)
        }
    }

    ParallelAnimation {
        id: enter
        NumberAnimation { target: dialog; property: "scale"; to: 1; duration: dialog.duration; easing.type: Easing.OutBack }
        NumberAnimation { target: dialog; property: "opacity"; to: 1; duration: dialog.duration; easing.type: Easing.OutQuad }
    }
    ParallelAnimation {
        id: exit
        property var result
        NumberAnimation { target: dialog; property: "scale"; to: 0.8; duration: dialog.duration; easing.type: Easing.InBack }
        NumberAnimation { target: dialog; property: "opacity"; to: 0; duration: dialog.duration; easing.type: Easing.InQuad }
        onFinished: Navigator.back(exit.result)
    }

    BoxShadow {
        z: -1
        anchors.fill: parent
        anchors.margins: -margin
        radius: Ui.dp(16)
        blurRadius: Ui.dp(20)
        offsetY: Ui.dp(10)
        color: Qt.rgba(0, 0, 0, 0.3)
    }

    Rectangle {
        objectName: "marketingPosterPlaceholder"
        anchors.fill: parent
        radius: Ui.dp(16)
        color: FixedColors.grey94
        visible: !picture.visible

        ProgressRing {
            objectName: "marketingPosterProgress"
            anchors.centerIn: parent
            visible: !popup.imageFailed
            color: FixedColors.violet48
        }
        MaterialIcon {
            objectName: "marketingPosterBroken"
            anchors.centerIn: parent
            visible: popup.imageFailed
            name: "broken_image"
            size: 48
            color: FixedColors.grey49
        }
    }

    RoundedImage {
        id: picture
        objectName: "marketingPosterImage"
        anchors.fill: parent
        radius: Ui.dp(16)
        visible: popup.imageReady && !popup.imageFailed
        source: network.status === NetworkImage.Ready ? network.localUrl : ""
        onSourceChanged: {
            if (source.toString() === "")
                return
            if (ready)
                popup.imageLoaded(imageSize.width, imageSize.height)
            else
                popup.imageFailedWith("图片无法解码: " + dialog.poster.imageUrl)
        }
    }

    TapArea {
        id: posterArea
        objectName: "marketingPosterClickArea"
        anchors.fill: parent
        ringRadius: Ui.dp(16)
        focus: true
        Accessible.role: Accessible.Button
        Accessible.name: dialog.poster.title !== "" ? dialog.poster.title : "营销海报"
        onTapped: dialog.leave("click")
    }

    TapArea {
        objectName: "marketingPosterClose"
        anchors { top: parent.top; right: parent.right; margins: Ui.dp(8) }
        width: Ui.dp(36)
        height: width
        ringRadius: width / 2
        Accessible.role: Accessible.Button
        Accessible.name: "关闭"
        onTapped: dialog.leave(undefined)

        Rectangle {
            anchors.fill: parent
            radius: width / 2
            color: Qt.rgba(0, 0, 0, 0.55)
        }
        MaterialIcon {
            anchors.centerIn: parent
            name: "close"
            size: 20
            color: "white"
        }
    }
}
