import QtQuick
import QtQuick.Controls
import Queyan.Design
import Queyan.Widgets
import Queyan.Reading

// An article's cover: the painted picture chosen by its id, its two
// shadows, and the category and difficulty as labels along the top.
Item {
    id: cover

    required property var article

    objectName: "articleCover"

    BoxShadow {
        anchors.fill: picture
        anchors.margins: -margin
        radius: Ui.dp(16)
        blurRadius: Ui.dp(16)
        offsetY: Ui.dp(6)
        color: DesignTokens.withOpacity("black", 0.12)
    }
    BoxShadow {
        anchors.fill: picture
        anchors.leftMargin: -margin + Ui.dp(4)
        anchors.rightMargin: -margin + Ui.dp(4)
        anchors.topMargin: -margin + Ui.dp(4)
        anchors.bottomMargin: -margin + Ui.dp(4)
        radius: Ui.dp(16)
        blurRadius: Ui.dp(24)
        offsetY: Ui.dp(10)
        color: DesignTokens.withOpacity(picture.glowColor, 0.2)
    }
    ArticleCover {
        id: picture
        objectName: "articleCoverPicture"
        anchors.fill: parent
        articleId: cover.article.id
    }

    Rectangle {
        objectName: "coverCategory"
        x: Ui.dp(20)
        y: Ui.dp(20)
        width: categoryText.implicitWidth + Ui.dp(24)
        height: categoryText.implicitHeight + Ui.dp(12)
        radius: Ui.dp(12)
        color: DesignTokens.withOpacity("white", 0.2)
        border.width: 1
        border.color: DesignTokens.withOpacity("white", 0.3)
        Label {
            id: categoryText
            anchors.centerIn: parent
            textFormat: Text.PlainText
            text: cover.article.categoryName
            color: "white"
            font.pixelSize: Ui.sp(11)
            font.weight: Font.DemiBold
            font.letterSpacing: 0.3
        }
    }
    Rectangle {
        objectName: "coverDifficulty"
        anchors.right: parent.right
        anchors.rightMargin: Ui.dp(20)
        y: Ui.dp(20)
        width: difficultyText.implicitWidth + Ui.dp(20)
        height: difficultyText.implicitHeight + Ui.dp(12)
        radius: Ui.dp(12)
        // Darkened where white on it would not read.
        color: DesignTokens.withOpacity(DesignTokens.readable(cover.article.difficultyColor, "white", 3), 0.85)
        Label {
            id: difficultyText
            anchors.centerIn: parent
            textFormat: Text.PlainText
            text: cover.article.difficultyName
            color: "white"
            font.pixelSize: Ui.sp(11)
            font.weight: Font.DemiBold
            font.letterSpacing: 0.3
        }
    }
}
