import QtQuick
import QtQuick.Controls
import Queyan.Design
import Queyan.Widgets
import Queyan.Reading

// One article in the list: cover, title, category and difficulty tags,
// excerpt, word count and age. A keyboard stop; Enter or Space opens it.
Item {
    id: card

    required property var article
    property bool isTablet: false

    signal tapped()

    readonly property bool dark: ThemeService.isDarkMode
    readonly property var tones: DesignTokens.tones
    readonly property real gap: Ui.dp(isTablet ? 12 : 10)

    objectName: "articleCard"
    implicitHeight: face.implicitHeight + Ui.dp(isTablet ? 16 : 12)

    BoxShadow {
        anchors.fill: face
        anchors.margins: -margin
        radius: Ui.dp(20)
        blurRadius: Ui.dp(18)
        offsetY: Ui.dp(6)
        color: DesignTokens.withOpacity(card.tones.shadow, card.dark ? 0.3 : 0.12)
    }

    Rectangle {
        id: face
        y: Ui.dp(card.isTablet ? 8 : 6)
        width: card.width
        height: card.height - Ui.dp(card.isTablet ? 16 : 12)
        implicitHeight: body.implicitHeight
        radius: Ui.dp(20)
        color: DesignTokens.withOpacity(card.tones.card, card.dark ? 0.88 : 0.92)
        border.width: 1
        border.color: card.tones.articleEdge

        Column {
            id: body
            width: parent.width

            ArticleCoverView {
                width: parent.width
                height: Ui.dp(card.isTablet ? 180 : 140)
                article: card.article
            }

            Column {
                width: parent.width
                padding: Ui.dp(card.isTablet ? 20 : 16)
                spacing: card.gap

                Label {
                    objectName: "articleTitle"
                    width: parent.width - 2 * parent.padding
                    textFormat: Text.PlainText
                    text: card.article.title
                    wrapMode: Text.Wrap
                    maximumLineCount: 2
                    elide: Text.ElideRight
                    font.pixelSize: Ui.sp(card.isTablet ? 18 : 16)
                    font.bold: true
                    color: card.tones.text
                }

                Row {
                    spacing: Ui.dp(card.isTablet ? 8 : 6)

                    Rectangle {
                        readonly property color tint: DesignTokens.textOn(DesignTokens.primary, card.dark)
                        width: categoryTag.implicitWidth + Ui.dp(16)
                        height: categoryTag.implicitHeight + Ui.dp(6)
                        radius: Ui.dp(8)
                        color: DesignTokens.withOpacity(DesignTokens.primary, 0.1)
                        border.width: 1
                        border.color: DesignTokens.withOpacity(DesignTokens.primary, 0.3)
                        Label {
                            id: categoryTag
                            objectName: "articleCategoryTag"
                            anchors.centerIn: parent
                            textFormat: Text.PlainText
                            text: card.article.categoryName
                            color: parent.tint
                            font.pixelSize: Ui.sp(12)
                        }
                    }
                    Rectangle {
                        readonly property color tint: DesignTokens.textOn(card.article.difficultyColor, card.dark)
                        width: difficultyRow.implicitWidth + Ui.dp(16)
                        height: difficultyRow.implicitHeight + Ui.dp(6)
                        radius: Ui.dp(8)
                        color: DesignTokens.withOpacity(card.article.difficultyColor, 0.1)
                        border.width: 1
                        border.color: DesignTokens.withOpacity(card.article.difficultyColor, 0.3)
                        Row {
                            id: difficultyRow
                            anchors.centerIn: parent
                            spacing: Ui.dp(4)
                            Rectangle {
                                anchors.verticalCenter: parent.verticalCenter
                                width: Ui.dp(6)
                                height: width
                                radius: width / 2
                                color: card.article.difficultyColor
                            }
                            Label {
                                objectName: "articleDifficultyTag"
                                textFormat: Text.PlainText
                                text: card.article.difficultyName
                                color: parent.parent.tint
                                font.pixelSize: Ui.sp(12)
                            }
                        }
                    }
                }

                Label {
                    objectName: "articleExcerpt"
                    width: parent.width - 2 * parent.padding
                    textFormat: Text.PlainText
                    // Paragraph breaks would cut the two lines short.
                    text: card.article.excerpt.replace(/\s+/g, " ")
                    wrapMode: Text.Wrap
                    maximumLineCount: 2
                    elide: Text.ElideRight
                    font.pixelSize: Ui.sp(14)
                    color: card.tones.textSoft
                }

                Item {
                    width: parent.width - 2 * parent.padding
                    height: Math.max(words.implicitHeight, age.implicitHeight) + Ui.dp(card.isTablet ? 4 : 2)

                    Row {
                        id: words
                        anchors.bottom: parent.bottom
                        spacing: Ui.dp(4)
                        MaterialIcon { name: "text_fields"; size: 14; color: card.tones.textMuted }
                        Label {
                            objectName: "articleWordCount"
                            textFormat: Text.PlainText
                            text: card.article.wordCount + "字"
                            color: card.tones.textMuted
                            font.pixelSize: Ui.sp(12)
                        }
                    }
                    Row {
                        id: age
                        anchors.right: parent.right
                        anchors.bottom: parent.bottom
                        spacing: Ui.dp(4)
                        MaterialIcon { name: "access_time"; size: 14; color: card.tones.textMuted }
                        Label {
                            objectName: "articleAge"
                            textFormat: Text.PlainText
                            text: card.article.timeAgo
                            color: card.tones.textMuted
                            font.pixelSize: Ui.sp(12)
                        }
                    }
                }
            }
        }

        TapArea {
            objectName: "articleCardTap"
            anchors.fill: parent
            ringRadius: parent.radius
            onTapped: card.tapped()
        }
    }
}
