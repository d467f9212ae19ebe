import QtQuick
import Queyan.Framework
import Queyan.Design
import Queyan.Widgets
import Queyan.Announcement

// The body of an announcement: its text blocks as selectable rich text and
// its Markdown pictures as boxes of their own, which open the photo browser.
Column {
    id: body

    required property AnnouncementDetailController controller
    readonly property bool dark: ThemeService.isDarkMode

    objectName: "announcementBody"
    spacing: 0

    Repeater {
        model: body.controller ? body.controller.bodyBlocks : null

        Loader {
            id: block
            required property var modelData
            width: body.width
            sourceComponent: modelData.isImage ? pictureBlock : textBlock

            Component {
                id: textBlock
                TextEdit {
                    id: textEdit
                    objectName: "announcementText"
                    width: block.width
                    readOnly: true
                    selectByMouse: true
                    selectByKeyboard: true
                    activeFocusOnTab: true
                    wrapMode: TextEdit.Wrap
                    textFormat: TextEdit.RichText
                    color: AppColor.themeTextColor
                    selectionColor: DesignTokens.withOpacity(ThemeService.primaryColor, 0.35)
                    font.pixelSize: Ui.sp(16)
                    onLinkActivated: link => body.controller.openLink(link)
                    Keys.onReturnPressed: event => {
                        const link = linkAt(cursorRectangle.x, cursorRectangle.y + cursorRectangle.height / 2)
                        if (link !== "")
                            body.controller.openLink(link)
                        event.accepted = link !== ""
                    }

                    HoverHandler {
                        cursorShape: parent.hoveredLink !== "" ? Qt.PointingHandCursor : Qt.IBeamCursor
                    }
                    AnnouncementTextDocument {
                        document: textEdit.textDocument
                        html: body.controller.bodyIsHtml
                        text: block.modelData.text
                        dark: body.dark
                        accent: ThemeService.primaryColor
                    }
                    FocusRing { cornerRadius: Ui.dp(4) }
                }
            }

            Component {
                id: pictureBlock
                Item {
                    id: picture
                    objectName: "announcementPicture"
                    readonly property bool ready: network.status === NetworkImage.Ready && shown.ready
                    readonly property bool failed: network.status === NetworkImage.Failed
                                                   || (network.status === NetworkImage.Ready && !shown.ready)
                    width: block.width
                    height: (ready ? Math.min(width * shown.imageSize.height / Math.max(1, shown.imageSize.width),
                                              shown.imageSize.height) : Ui.dp(200)) + Ui.dp(32)

                    NetworkImage {
                        id: network
                        source: block.modelData.url
                    }
                    Rectangle {
                        id: box
                        x: (parent.width - width) / 2
                        y: Ui.dp(16)
                        width: picture.ready ? Math.min(parent.width, shown.imageSize.width) : parent.width
                        height: parent.height - Ui.dp(32)
                        radius: Ui.dp(12)
                        color: DesignTokens.tones.quote
                        clip: true

                        BoxShadow {
                            z: -1
                            anchors.fill: parent
                            anchors.margins: -margin
                            radius: parent.radius
                            blurRadius: Ui.dp(8)
                            offsetY: Ui.dp(2)
                            color: DesignTokens.withOpacity(FixedColors.black, body.dark ? 0.4 : 0.12)
                        }
                        RoundedImage {
                            id: shown
                            anchors.fill: parent
                            radius: parent.radius
                            visible: picture.ready
                            source: network.status === NetworkImage.Ready ? network.localUrl : ""
                        }
                        ProgressRing {
                            objectName: "announcementPictureLoading"
                            anchors.centerIn: parent
                            visible: !picture.ready && !picture.failed
                            width: Ui.dp(36)
                            height: width
                            strokeWidth: Ui.dp(3)
                        }
                        MaterialIcon {
                            objectName: "announcementPictureBroken"
                            anchors.centerIn: parent
                            visible: picture.failed
                            name: "broken_image"
                            size: 48
                            color: DesignTokens.tones.quoteText
                        }
                    }
                    TapArea {
                        anchors.fill: box
                        ringRadius: box.radius
                        Accessible.role: Accessible.Button
                        Accessible.name: "查看图片"
                        onTapped: body.controller.openImage(block.modelData.url)
                    }
                }
            }
        }
    }
}
