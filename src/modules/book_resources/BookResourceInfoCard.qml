import QtQuick
import Queyan.Framework
import Queyan.Design
import Queyan.Widgets
import Queyan.BookResources

// The detail page's header card: the cover (the picture at "coverUrl" over
// the drawn cover, which stays while it loads or when it fails), the title,
// the category and file-type chips and the uploader.
Rectangle {
    id: card

    required property var resource
    readonly property var look: BookResourceViews.detailCard(resource, DesignTokens.primary)
    readonly property bool dark: ThemeService.isDarkMode

    objectName: "bookResourceInfoCard"
    implicitHeight: Math.max(cover.height, info.implicitHeight) + Ui.dp(40)
    radius: Ui.dp(20)
    color: DesignTokens.tones.card
    border.color: DesignTokens.withOpacity(look.color, 0.15)

    Rectangle {
        id: cover
        x: Ui.dp(20)
        y: Ui.dp(20)
        width: Ui.dp(100)
        height: Ui.dp(140)
        radius: Ui.dp(12)
        clip: true
        gradient: Gradient {
            orientation: Gradient.Horizontal
            GradientStop { position: 0; color: card.look.color }
            GradientStop { position: 0.6; color: Qt.tint(card.look.color, Qt.rgba(card.look.darkColor.r, card.look.darkColor.g, card.look.darkColor.b, 0.3)) }
            GradientStop { position: 1; color: card.look.darkColor }
        }
        Rectangle {
            anchors.centerIn: parent
            width: Ui.dp(36)
            height: width
            radius: Ui.dp(8)
            color: Qt.rgba(1, 1, 1, 0.15)
            border.color: Qt.rgba(1, 1, 1, 0.25)
            MaterialIcon { anchors.centerIn: parent; name: card.look.fileIcon; size: Ui.dp(20); color: "white" }
        }
        ExImage {
            objectName: "bookResourceCoverImage"
            anchors.fill: parent
            visible: card.resource.coverUrl !== ""
            exType: ExImageType.Picture
            url: card.resource.coverUrl
            tapAction: () => {}
        }
    }

    Column {
        id: info
        x: cover.x + cover.width + Ui.dp(20)
        y: Ui.dp(20)
        width: card.width - x - Ui.dp(20)
        spacing: Ui.dp(10)

        Text {
            width: parent.width
            text: card.resource.title
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            maximumLineCount: 3
            elide: Text.ElideRight
            color: DesignTokens.tones.textHeading
            font.pixelSize: Ui.sp(20)
            font.weight: Font.ExtraBold
        }
        Flow {
            width: parent.width
            spacing: Ui.dp(8)
            Repeater {
                model: [
                    { icon: card.look.categoryIcon, text: card.look.categoryName, tint: DesignTokens.readable(card.look.color, DesignTokens.tones.card, 4.5) },
                    { icon: card.look.fileIcon, text: card.look.fileBadge, tint: DesignTokens.tones.textMuted }
                ]
                delegate: Rectangle {
                    required property var modelData
                    width: chipRow.implicitWidth + Ui.dp(20)
                    height: chipRow.implicitHeight + Ui.dp(10)
                    radius: height / 2
                    color: DesignTokens.withOpacity(modelData.tint, 0.1)
                    border.color: DesignTokens.withOpacity(modelData.tint, 0.3)
                    Row {
                        id: chipRow
                        anchors.centerIn: parent
                        spacing: Ui.dp(4)
                        MaterialIcon { anchors.verticalCenter: parent.verticalCenter; name: modelData.icon; size: Ui.dp(16); color: modelData.tint }
                        Text {
                            anchors.verticalCenter: parent.verticalCenter
                            text: modelData.text
                            textFormat: Text.PlainText
                            color: modelData.tint
                            font.pixelSize: Ui.sp(13)
                            font.weight: Font.DemiBold
                        }
                    }
                }
            }
        }
        Row {
            visible: card.resource.uploaderName !== ""
            width: parent.width
            spacing: Ui.dp(6)
            MaterialIcon { anchors.verticalCenter: parent.verticalCenter; name: "person"; size: Ui.dp(16); color: DesignTokens.tones.textMuted }
            Text {
                anchors.verticalCenter: parent.verticalCenter
                width: parent.width - Ui.dp(22)
                text: "上传者：" + card.resource.uploaderName
                textFormat: Text.PlainText
                elide: Text.ElideRight
                color: DesignTokens.tones.textMuted
                font.pixelSize: Ui.sp(13)
            }
        }
    }
}
