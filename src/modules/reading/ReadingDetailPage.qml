import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Queyan.Framework
import Queyan.Platform
import Queyan.Design
import Queyan.Widgets
import Queyan.Domain.Reading
import Queyan.Reading

// The article reader: the hero, the paragraphs as cards (only those on
// screen are built), the read-aloud controls (under the hero, or in a side
// panel on a wide page) and the related articles. Everything it shows is
// the controller's.
Page {
    id: page

    // The route's own controller: a related article opens a reader of its own.
    property string controllerTag
    readonly property ReadingDetailController controller: Registry.find("ReadingDetailController", controllerTag)
    readonly property bool hasArticle: controller ? controller.hasArticle : false
    readonly property bool dark: ThemeService.isDarkMode
    // The page's own test chooses the floating button, the body's the layout.
    readonly property bool pageWide: (width > 700 && width > height) || ScreenUtils.isDesktop
    readonly property bool bodyWide: (body.width > 700 && body.width > body.height) || ScreenUtils.isDesktop
    readonly property bool large: bodyWide || ScreenUtils.isTablet
    readonly property real margin: large ? Ui.dp(24) : Ui.dp(16)
    readonly property real sidePanelWidth: ScreenUtils.isDesktop ? Ui.dp(360) : Ui.dp(300)

    objectName: "readingDetailPage"
    background: null
    Keys.forwardTo: [scroller]

    function showFontSettings() {
        Navigator.showDialog(Qt.resolvedUrl("FontSettingsDialog.qml"), { controllerTag: page.controllerTag },
                             { barrierDismissible: true })
    }

    // The card of `index` at 0.3 of the view; a card not built yet by its
    // estimated place.
    function revealParagraph(index) {
        const item = list.itemAtIndex(index)
        let target = item ? item.y - 0.3 * (list.height - item.height) : index * 200 - list.height / 2 + 100
        const first = list.originY
        const last = Math.max(first, list.originY + list.contentHeight - list.height)
        scrollAnimation.to = Math.max(first, Math.min(last, target))
        scrollAnimation.restart()
    }

    Connections {
        target: page.controller
        function onScrollRequested(index) { page.revealParagraph(index) }
    }

    Rectangle {
        anchors.fill: parent
        visible: !page.hasArticle
        color: DesignTokens.tones.scaffold
        LoadingAnimation {
            objectName: "readingDetailLoading"
            anchors.centerIn: parent
            type: LoadingType.Gif
            size: LoadingSize.Large
            text: "正在加载文章..."
        }
    }

    AppBackground {
        anchors.fill: parent
        visible: page.hasArticle
    }

    UnifiedAppBar {
        id: appBar
        objectName: "readingDetailAppBar"
        visible: page.hasArticle
        width: parent.width
        title: page.hasArticle ? page.controller.shortTitle(page.controller.article.title) : ""
        actions: [
            UnifiedAppBarButton {
                objectName: "readingSettingsButton"
                icon: "settings"
                tooltip: "阅读设置"
                onPressed: page.showFontSettings()
            }
        ]
    }

    KeyScroller {
        id: scroller
        flickable: list
    }

    Item {
        id: body
        visible: page.hasArticle
        anchors { left: parent.left; right: parent.right; top: appBar.bottom; bottom: parent.bottom }

        ListView {
            id: list
            objectName: "readingDetailList"
            anchors { left: parent.left; top: parent.top; bottom: parent.bottom; right: sidePanel.visible ? sidePanel.left : parent.right }
            clip: true
            boundsBehavior: Flickable.DragAndOvershootBounds
            spacing: page.large ? Ui.dp(16) : Ui.dp(12)
            cacheBuffer: 400
            model: page.hasArticle ? page.controller.paragraphRows : null
            ScrollBar.vertical: ScrollBar {}
            onMovementStarted: if (page.controller) page.controller.isUserScrolling = true
            onMovementEnded: if (page.controller) page.controller.isUserScrolling = false

            NumberAnimation {
                id: scrollAnimation
                target: list
                property: "contentY"
                duration: 500
                easing.type: Easing.InOutQuad
            }

            header: listHeader

            delegate: ArticleParagraphCard {
                required property paragraphRow modelData
                x: page.margin
                width: list.width - 2 * page.margin
                row: modelData
                controller: page.controller
                large: page.large
                hasTranslation: page.controller.article.hasTranslation
            }

            footer: listFooter
        }

        Rectangle {
            id: sidePanel
            objectName: "readingSidePanel"
            visible: page.bodyWide
            anchors { right: parent.right; top: parent.top; bottom: parent.bottom }
            width: page.sidePanelWidth
            color: DesignTokens.tones.panel
            Rectangle { width: 1; height: parent.height; color: DesignTokens.themeBorderColor }

            Flickable {
                anchors.fill: parent
                contentHeight: sideColumn.implicitHeight + 2 * Ui.dp(20)
                clip: true
                boundsBehavior: Flickable.StopAtBounds
                ColumnLayout {
                    id: sideColumn
                    x: Ui.dp(20)
                    y: Ui.dp(20)
                    width: parent.width - 2 * Ui.dp(20)
                    spacing: Ui.dp(20)
                    SideCard {
                        icon: "article"
                        title: "文章信息"
                        ArticleStatsWidget {
                            article: page.controller.article
                            large: true
                        }
                    }
                    SideCard {
                        icon: "headphones"
                        title: "朗读控制"
                        ReadingControlsWidget {
                            objectName: "readingControlsCompact"
                            Layout.fillWidth: true
                            controller: page.controller
                            large: true
                            compact: true
                        }
                    }
                }
            }
        }
    }

    Component {
        id: listHeader
        Column {
            width: list.width
            topPadding: page.margin
            bottomPadding: Ui.dp(12)
            spacing: page.large ? Ui.dp(32) : Ui.dp(24)
            ArticleHeroSection {
                x: page.margin
                width: parent.width - 2 * page.margin
                article: page.controller.article
                large: page.large
            }
            ReadingControlsWidget {
                objectName: "readingControlsFull"
                visible: !page.bodyWide
                x: page.margin
                width: parent.width - 2 * page.margin
                controller: page.controller
                large: page.large
            }
            Text {
                objectName: "readingContentHeading"
                visible: page.controller.paragraphs.length > 0
                x: page.margin
                textFormat: Text.PlainText
                text: "正文内容"
                color: DesignTokens.primaryText
                font.bold: true
                font.pixelSize: Ui.sp(page.large ? 20 : 18)
            }
        }
    }

    Component {
        id: listFooter
        Item {
            width: list.width
            implicitHeight: relatedStrip.implicitHeight + page.margin + Ui.dp(96)
            height: implicitHeight
            RelatedArticlesWidget {
                id: relatedStrip
                x: page.margin
                y: page.margin
                width: parent.width - 2 * page.margin
                controller: page.controller
                large: page.large
            }
        }
    }

    component SideCard: Rectangle {
        id: sideCard
        property string icon
        property string title
        default property alias content: cardColumn.data
        Layout.fillWidth: true
        implicitHeight: cardColumn.implicitHeight + 2 * Ui.dp(16)
        radius: Ui.dp(16)
        color: DesignTokens.tones.card
        border.width: 1
        border.color: DesignTokens.themeBorderColor
        ColumnLayout {
            id: cardColumn
            anchors { left: parent.left; right: parent.right; top: parent.top; margins: Ui.dp(16) }
            spacing: Ui.dp(12)
            RowLayout {
                spacing: Ui.dp(8)
                MaterialIcon { name: sideCard.icon; size: 20; color: DesignTokens.primaryText }
                Text { textFormat: Text.PlainText; text: sideCard.title; color: DesignTokens.tones.textTitle; font.bold: true; font.pixelSize: Ui.sp(16) }
            }
        }
    }

    // The floating read button, where the page is not wide.
    Item {
        id: floating
        objectName: "readingFloatingButton"
        visible: page.hasArticle && !page.pageWide
        anchors { right: parent.right; bottom: parent.bottom; rightMargin: Ui.dp(16); bottomMargin: Ui.dp(16) }
        width: (page.controller && page.controller.isContinuousReading ? readingPill : playButton).implicitWidth
        height: Ui.dp(52)

        Rectangle {
            id: readingPill
            objectName: "readingFloatingPill"
            visible: page.controller !== null && page.controller.isContinuousReading
            anchors.fill: parent
            implicitWidth: pillRow.implicitWidth + Ui.dp(24)
            radius: height / 2
            color: DesignTokens.tones.card
            border.width: 1
            border.color: DesignTokens.themeBorderColor
            RowLayout {
                id: pillRow
                anchors.centerIn: parent
                spacing: Ui.dp(10)
                LoadingAnimation { type: LoadingType.Wave; size: LoadingSize.Small; color: DesignTokens.primary }
                Text { textFormat: Text.PlainText; text: "正在朗读全文..."; color: DesignTokens.tones.text; font.pixelSize: Ui.sp(14) }
                TapArea {
                    objectName: "readingFloatingStop"
                    implicitWidth: Ui.dp(36); implicitHeight: Ui.dp(36); ringRadius: Ui.dp(18)
                    onTapped: page.controller.stopReading()
                    Rectangle {
                        anchors.fill: parent
                        radius: width / 2
                        color: DesignTokens.withOpacity(FixedColors.red57, 0.15)
                        MaterialIcon { anchors.centerIn: parent; name: "stop"; size: 20; color: FixedColors.red47 }
                    }
                }
            }
        }

        TapArea {
            id: playButton
            objectName: "readingFloatingPlay"
            visible: !readingPill.visible
            anchors.fill: parent
            implicitWidth: playRow.implicitWidth + Ui.dp(36)
            ringRadius: height / 2
            onTapped: page.controller.toggleArticleReading()
            Rectangle {
                anchors.fill: parent
                radius: height / 2
                gradient: Gradient {
                    orientation: Gradient.Horizontal
                    GradientStop { position: 0; color: DesignTokens.primary }
                    GradientStop { position: 1; color: DesignTokens.secondary }
                }
            }
            Row {
                id: playRow
                anchors.centerIn: parent
                spacing: Ui.dp(8)
                readonly property bool again: page.controller !== null && page.controller.readingCompleted
                MaterialIcon { anchors.verticalCenter: parent.verticalCenter; name: playRow.again ? "refresh" : "play_arrow"; size: 22; color: FixedColors.white }
                Text {
                    anchors.verticalCenter: parent.verticalCenter
                    textFormat: Text.PlainText
                    text: playRow.again ? "重新朗读" : "朗读全文"
                    color: FixedColors.white
                    font.pixelSize: Ui.sp(15)
                    font.bold: true
                }
            }
        }
    }
}
