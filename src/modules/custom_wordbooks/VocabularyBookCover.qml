import QtQuick
import Queyan.Design
import Queyan.Widgets
import Queyan.Domain.Wordbook
import Queyan.CustomWordbooks

// The book-shaped cover of a custom word book: the category's colour with a
// darker spine, the category's icon and the title's first four characters.
Item {
    id: cover

    required property customWordbookRow wordbook
    property bool isTablet: false

    readonly property color tint: wordbook.categoryColor

    implicitWidth: Ui.dp(isTablet ? 100 : 80)
    implicitHeight: implicitWidth * 1.25

    Rectangle {
        anchors.fill: parent
        radius: Ui.dp(6)
        gradient: Gradient {
            orientation: Gradient.Horizontal
            GradientStop { position: 0; color: cover.tint }
            GradientStop { position: 1; color: DesignTokens.withOpacity(cover.tint, 0.7) }
        }
    }
    Rectangle {
        anchors { right: parent.right; top: parent.top; bottom: parent.bottom }
        width: Ui.dp(isTablet ? 8 : 6)
        radius: Ui.dp(3)
        color: DesignTokens.withOpacity("black", 0.2)
    }
    Column {
        anchors.centerIn: parent
        width: parent.width - Ui.dp(14)
        spacing: Ui.dp(6)

        Rectangle {
            anchors.horizontalCenter: parent.horizontalCenter
            width: Ui.dp(cover.isTablet ? 38 : 30)
            height: width
            radius: width / 2
            color: DesignTokens.withOpacity("white", 0.25)
            MaterialIcon {
                objectName: "coverIcon"
                anchors.centerIn: parent
                name: CustomWordbookViews.coverIcon(cover.wordbook.category)
                size: cover.isTablet ? 22 : 18
                color: "white"
            }
        }
        Rectangle {
            anchors.horizontalCenter: parent.horizontalCenter
            visible: coverTitle.text !== ""
            width: parent.width
            height: coverTitle.implicitHeight + Ui.dp(4)
            radius: Ui.dp(4)
            color: DesignTokens.withOpacity("black", 0.55)
            Text {
                id: coverTitle
                objectName: "coverTitle"
                anchors.centerIn: parent
                width: parent.width - Ui.dp(4)
                text: WordbookCovers.coverTitle(cover.wordbook.title)
                textFormat: Text.PlainText
                color: "white"
                font.pixelSize: Ui.sp(cover.isTablet ? 12 : 10)
                font.bold: true
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
                maximumLineCount: 2
                elide: Text.ElideRight
            }
        }
    }
}
