import QtQuick
import Queyan.Design
import Queyan.Widgets
import Queyan.Domain.Recordings

// "分享发音" over the user's own recordings; while an upload runs it reads
// "上传中..." and takes no taps.
Rectangle {
    id: button

    property WordPronunciationController controller

    signal tapped()

    readonly property bool uploading: controller !== null && controller.isUploading

    objectName: "pronunciationUploadButton"
    implicitHeight: Ui.dp(36) + Ui.sp(12)
    radius: Ui.dp(16)
    gradient: Gradient {
        orientation: Gradient.Horizontal
        GradientStop { position: 0; color: DesignTokens.primary }
        GradientStop { position: 1; color: Qt.darker(DesignTokens.primary, 1.15) }
    }
    Accessible.role: Accessible.Button
    Accessible.name: label.text

    Row {
        anchors.centerIn: parent
        spacing: Ui.dp(8)
        MaterialIcon {
            anchors.verticalCenter: parent.verticalCenter
            visible: !button.uploading
            name: "upload_file"
            size: 20
            color: "white"
        }
        LoadingAnimation {
            anchors.verticalCenter: parent.verticalCenter
            visible: button.uploading
            type: LoadingType.Gif
            size: LoadingSize.Small
            color: "white"
        }
        Text {
            textFormat: Text.PlainText
            id: label
            objectName: "pronunciationUploadLabel"
            anchors.verticalCenter: parent.verticalCenter
            text: button.uploading ? "上传中..." : "分享发音"
            font.pixelSize: Ui.sp(15)
            font.bold: true
            color: "white"
        }
    }
    TapArea {
        anchors.fill: parent
        enabled: !button.uploading
        ringRadius: button.radius
        onTapped: button.tapped()
    }
}
