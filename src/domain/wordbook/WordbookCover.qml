import QtQuick
import QtQuick.Shapes
import Queyan.Design
import Queyan.Widgets
import Queyan.Domain.Wordbook

// A word book's small cover, drawn like a book: the category's colour as a
// diagonal gradient with a shaded spine on the right, the category icon in a
// translucent box and the short title on a dark tag.
Item {
    id: cover

    property string title
    // A text, or null when the book names no category.
    property var category: null

    readonly property color tint: WordbookCovers.color(category)

    implicitWidth: Ui.dp(80)
    implicitHeight: Ui.dp(100)

    BoxShadow {
        id: shadow
        anchors.fill: face
        anchors.margins: -shadow.margin
        radius: face.radius
        blurRadius: Ui.dp(6)
        offsetX: Ui.dp(2)
        offsetY: Ui.dp(3)
        color: DesignTokens.withOpacity(cover.tint, 0.35)
    }

    Item {
        id: face
        readonly property real radius: Ui.dp(6)
        anchors.fill: parent

        // Corner to corner: the colour, at 60 % of the way the colour at 90 %
        // opacity, then at 70 %.
        RoundedFill {
            anchors.fill: parent
            radius: face.radius
            fillGradient: LinearGradient {
                x1: 0; y1: 0
                x2: face.width; y2: face.height
                GradientStop { position: 0; color: cover.tint }
                GradientStop { position: 0.6; color: DesignTokens.withOpacity(cover.tint, 0.9) }
                GradientStop { position: 1; color: DesignTokens.withOpacity(cover.tint, 0.7) }
            }
        }
        // The spine.
        Rectangle {
            anchors { right: parent.right; top: parent.top; bottom: parent.bottom; topMargin: face.radius; bottomMargin: face.radius }
            width: Ui.dp(3)
            color: DesignTokens.withOpacity("black", 0.15)
        }

        Column {
            anchors.centerIn: parent
            width: parent.width - Ui.dp(8)
            spacing: Ui.dp(6)

            Rectangle {
                anchors.horizontalCenter: parent.horizontalCenter
                width: Ui.dp(32)
                height: Ui.dp(32)
                radius: Ui.dp(8)
                color: DesignTokens.withOpacity("white", 0.25)

                MaterialIcon {
                    objectName: "coverIcon"
                    anchors.centerIn: parent
                    name: WordbookCovers.icon(cover.category)
                    size: 20
                    color: "white"
                }
            }

            Rectangle {
                anchors.horizontalCenter: parent.horizontalCenter
                visible: shortTitle.text !== ""
                width: Math.min(parent.width, shortTitle.implicitWidth + Ui.dp(8))
                height: shortTitle.implicitHeight + Ui.dp(4)
                radius: Ui.dp(4)
                color: DesignTokens.withOpacity("black", 0.3)

                Text {
                    textFormat: Text.PlainText
                    id: shortTitle
                    objectName: "coverTitle"
                    anchors.centerIn: parent
                    width: Math.min(implicitWidth, parent.parent.width - Ui.dp(8))
                    text: WordbookCovers.shortTitleOf(cover.title)
                    color: "white"
                    font.pixelSize: Ui.sp(9)
                    font.bold: true
                    elide: Text.ElideRight
                    maximumLineCount: 1
                }
            }
        }
    }
}
