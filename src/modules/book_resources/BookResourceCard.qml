import QtQuick
import QtQuick.Shapes
import Queyan.Framework
import Queyan.Design
import Queyan.Widgets
import Queyan.BookResources

// The library's book-shaped tile, drawn from the resource's category, file
// type, title and uploader alone. The title sits on a darker band and the
// category name is in the category's dark shade, so both keep their contrast
// on every cover colour.
Item {
    id: card

    required property var resource
    readonly property var look: BookResourceViews.libraryCard(resource)

    signal tapped()

    activeFocusOnTab: true
    Keys.onReturnPressed: card.tapped()
    Keys.onEnterPressed: card.tapped()
    Keys.onSpacePressed: card.tapped()

    Item {
        id: cover
        readonly property real radius: Ui.dp(10)
        anchors.fill: parent

        BookCoverPainter {
            objectName: "bookCardCover"
            anchors.fill: parent
            radius: cover.radius
            color: card.look.color
            darkColor: card.look.darkColor
            lineColor: Qt.rgba(1, 1, 1, 0.06)
            pattern: BookCoverPainter.Rings
        }

        Column {
            anchors.centerIn: parent
            width: parent.width - Ui.dp(20)
            spacing: Ui.dp(6)

            Rectangle {
                anchors.horizontalCenter: parent.horizontalCenter
                width: Ui.dp(42)
                height: width
                radius: Ui.dp(10)
                color: Qt.rgba(1, 1, 1, 0.15)
                border.color: Qt.rgba(1, 1, 1, 0.25)
                MaterialIcon {
                    anchors.centerIn: parent
                    name: card.look.fileIcon
                    size: Ui.dp(22)
                    color: "white"
                }
            }
            Rectangle {
                width: parent.width
                height: title.implicitHeight + Ui.dp(6)
                radius: Ui.dp(4)
                color: Qt.rgba(0, 0, 0, 0.35)
                Text {
                    id: title
                    anchors.centerIn: parent
                    width: parent.width - Ui.dp(6)
                    text: card.resource.title
                    textFormat: Text.PlainText
                    horizontalAlignment: Text.AlignHCenter
                    elide: Text.ElideRight
                    color: "white"
                    font.bold: true
                    font.pixelSize: Ui.sp(11)
                }
            }
            Rectangle {
                visible: card.resource.uploaderName !== ""
                anchors.horizontalCenter: parent.horizontalCenter
                width: Math.min(parent.width, uploader.implicitWidth + Ui.dp(8))
                height: uploader.implicitHeight + Ui.dp(4)
                radius: height / 2
                color: Qt.rgba(0, 0, 0, 0.45)
                Row {
                    id: uploader
                    anchors.centerIn: parent
                    spacing: Ui.dp(2)
                    MaterialIcon { name: "person"; size: Ui.dp(9); color: "white" }
                    Text {
                        width: Math.min(implicitWidth, card.width - Ui.dp(40))
                        text: card.resource.uploaderName
                        textFormat: Text.PlainText
                        elide: Text.ElideRight
                        color: "white"
                        font.pixelSize: Ui.sp(8)
                    }
                }
            }
            Rectangle {
                anchors.horizontalCenter: parent.horizontalCenter
                width: Math.min(parent.width, category.implicitWidth + Ui.dp(10))
                height: category.implicitHeight + Ui.dp(4)
                radius: height / 2
                color: "white"
                Row {
                    id: category
                    anchors.centerIn: parent
                    spacing: Ui.dp(2)
                    MaterialIcon { name: card.look.categoryIcon; size: Ui.dp(10); color: card.look.darkColor }
                    Text {
                        text: card.look.categoryName
                        textFormat: Text.PlainText
                        color: card.look.darkColor
                        font.bold: true
                        font.pixelSize: Ui.sp(9)
                    }
                }
            }
        }

        // The spine and the gloss are cut by the cover's rounded corners (a
        // clip would cut them square).
        RoundedFill {
            anchors.fill: parent
            radius: cover.radius
            // Nothing left of the spine: its first stop starts it sharp.
            fillGradient: LinearGradient {
                x1: cover.width - Ui.dp(4)
                y1: 0
                x2: cover.width
                y2: 0
                GradientStop { position: 0; color: "transparent" }
                GradientStop { position: 0.001; color: Qt.rgba(0, 0, 0, 0.2) }
                GradientStop { position: 0.5; color: Qt.rgba(0, 0, 0, 0.35) }
                GradientStop { position: 1; color: Qt.rgba(0, 0, 0, 0.25) }
            }
        }

        Rectangle { // the file-type badge
            x: Ui.dp(6)
            y: Ui.dp(6)
            width: badge.implicitWidth + Ui.dp(8)
            height: badge.implicitHeight + Ui.dp(4)
            radius: height / 2
            color: Qt.rgba(0, 0, 0, 0.6)
            Row {
                id: badge
                anchors.centerIn: parent
                spacing: Ui.dp(2)
                MaterialIcon { name: card.look.fileIcon; size: Ui.dp(8); color: "white" }
                Text {
                    text: card.look.fileBadge
                    textFormat: Text.PlainText
                    color: "white"
                    font.bold: true
                    font.pixelSize: Ui.sp(7)
                }
            }
        }
        RoundedFill {
            anchors.fill: parent
            radius: cover.radius
            fillGradient: LinearGradient {
                x1: 0
                y1: 0
                x2: 0
                y2: Ui.dp(60)
                GradientStop { position: 0; color: Qt.rgba(1, 1, 1, 0.12) }
                GradientStop { position: 0.5; color: Qt.rgba(1, 1, 1, 0.04) }
                GradientStop { position: 1; color: "transparent" }
            }
        }
    }

    TapArea {
        anchors.fill: parent
        onTapped: card.tapped()
    }
    FocusRing { cornerRadius: Ui.dp(10) }
}
