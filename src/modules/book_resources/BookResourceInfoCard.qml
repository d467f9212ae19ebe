import QtQuick
import QtQuick.Shapes
import Queyan.Framework
import Queyan.Design
import Queyan.Widgets
import Queyan.BookResources

// The detail page's header card: the cover (the picture at "coverUrl" over
// the drawn cover, which stays while it loads or when it fails), the title,
// the category and file-type chips and the uploader, under a faint circle of
// the category colour in the top right corner.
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

    RoundedFillCircle {
        anchors.fill: parent
        radius: card.radius
        centerX: card.width - Ui.dp(30)
        centerY: Ui.dp(30)
        circleRadius: Ui.dp(60)
        color: DesignTokens.withOpacity(card.look.color, 0.05)
    }

    Item {
        id: cover
        readonly property real radius: Ui.dp(12)
        x: Ui.dp(20)
        y: Ui.dp(20)
        width: Ui.dp(100)
        height: Ui.dp(140)

        BookCoverPainter {
            objectName: "bookResourceDefaultCover"
            anchors.fill: parent
            radius: cover.radius
            color: card.look.color
            darkColor: card.look.darkColor
            lineColor: Qt.rgba(1, 1, 1, 0.06)
            pattern: BookCoverPainter.Stripes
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
        // The gloss along the top and the shadow along the left edge, cut by
        // the cover's rounded corners.
        RoundedFill {
            anchors.fill: parent
            radius: cover.radius
            fillGradient: LinearGradient {
                x1: 0
                y1: 0
                x2: 0
                y2: Ui.dp(40)
                GradientStop { position: 0; color: Qt.rgba(1, 1, 1, 0.12) }
                GradientStop { position: 1; color: "transparent" }
            }
        }
        RoundedFill {
            anchors.fill: parent
            radius: cover.radius
            fillGradient: LinearGradient {
                x1: 0
                y1: 0
                x2: Ui.dp(8)
                y2: 0
                GradientStop { position: 0; color: Qt.rgba(0, 0, 0, 0.25) }
                GradientStop { position: 1; color: "transparent" }
            }
        }

        // The picture covers the drawn cover only once it is at hand: while
        // it loads and when it fails the drawn one stays.
        NetworkImage {
            id: coverPicture
            source: card.resource.coverUrl
        }
        RoundedImage {
            id: coverImage
            objectName: "bookResourceCoverImage"
            anchors.fill: parent
            visible: coverPicture.status === NetworkImage.Ready && coverImage.ready
            radius: cover.radius
            source: coverPicture.status === NetworkImage.Ready ? coverPicture.localUrl : ""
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
                    gradient: Gradient {
                        orientation: Gradient.Horizontal
                        GradientStop { position: 0; color: DesignTokens.withOpacity(modelData.tint, 0.15) }
                        GradientStop { position: 1; color: DesignTokens.withOpacity(modelData.tint, 0.08) }
                    }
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
