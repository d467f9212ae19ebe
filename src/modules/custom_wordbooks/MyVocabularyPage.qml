import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Queyan.Framework
import Queyan.Design
import Queyan.Widgets
import Queyan.Domain.Wordbook
import Queyan.CustomWordbooks

// The learner's own word books ("/my-vocabulary"): a list on a phone, a grid
// of one to three columns on a wider window, each book a card whose menu
// edits, fills, manages, publishes or plans it; four add controls open the
// form page.
Page {
    id: page
    objectName: "myVocabularyPage"

    readonly property CustomWordbookController controller: Registry.find("CustomWordbookController")
    readonly property bool isTablet: CustomWordbookViews.isTabletWidth(page.Window.width)
    readonly property int bookCount: controller ? controller.books.count : 0
    readonly property color headingColor: ThemeService.isDarkMode ? AppColor.themeTextColor : DesignTokens.tonesFor(false).textHeading

    background: AppBackground {}

    CustomWordbookFlows { id: flows }

    Component.onCompleted: flows.load()

    Keys.forwardTo: [scroller]
    KeyScroller {
        id: scroller
        flickable: body.item instanceof Flickable ? body.item : null
    }

    header: UnifiedAppBar {
        objectName: "myVocabularyAppBar"
        title: "我的词书"
        leading: MaterialIcon { name: "bookmark"; size: 20; color: "white" }
        actions: [
            Item {
                id: refreshTile
                objectName: "refreshButton"
                implicitWidth: Ui.dp(36) + Ui.dp(8)
                implicitHeight: Ui.dp(36)
                readonly property color tone: DesignTokens.iconOn(FixedColors.blue60, ThemeService.isDarkMode)
                Rectangle {
                    width: Ui.dp(36); height: Ui.dp(36); radius: Ui.dp(10)
                    color: DesignTokens.withOpacity(refreshTile.tone, 0.1)
                    border.width: 1
                    border.color: DesignTokens.withOpacity(refreshTile.tone, 0.3)
                    MaterialIcon {
                        id: refreshIcon
                        anchors.centerIn: parent
                        name: "refresh"; size: 18; color: refreshTile.tone
                        // One turn per refresh; a second tap goes on from where it is.
                        NumberAnimation on rotation {
                            id: turn
                            running: false
                            to: 360
                            duration: 1000
                            onFinished: refreshIcon.rotation = 0
                        }
                    }
                    TapArea {
                        anchors.fill: parent
                        ringRadius: parent.radius
                        Accessible.name: "刷新"
                        onTapped: {
                            if (!turn.running) {
                                turn.duration = 1000
                                turn.start()
                            }
                            flows.refresh()
                        }
                    }
                }
            },
            UnifiedAppBarButton {
                objectName: "appBarAddButton"
                icon: "add"; tooltip: "创建词书"
                color: ThemeService.primaryColor
                onPressed: flows.openCreateForm()
            }
        ]
    }

    component SectionHeader: RowLayout {
        id: section
        property int count: 0
        spacing: Ui.dp(8)
        Rectangle { implicitWidth: Ui.dp(4); implicitHeight: Ui.dp(18); radius: 2; color: DesignTokens.primary }
        Text {
            text: "我的自定义词书"
            textFormat: Text.PlainText
            color: page.headingColor
            font.pixelSize: Ui.sp(17)
            font.bold: true
        }
        Rectangle {
            implicitWidth: countText.implicitWidth + Ui.dp(16)
            implicitHeight: Ui.dp(22)
            radius: height / 2
            color: DesignTokens.withOpacity(DesignTokens.primary, 0.1)
            Text {
                id: countText
                objectName: "bookCountPill"
                anchors.centerIn: parent
                text: String(section.count)
                textFormat: Text.PlainText
                color: DesignTokens.primaryText
                font.pixelSize: Ui.sp(12)
                font.bold: true
            }
        }
        Item { Layout.fillWidth: true }
    }

    ColumnLayout {
        anchors.fill: parent
        anchors.topMargin: Ui.dp(8)
        spacing: Ui.dp(8)

        VocabularyHeaderCard {
            objectName: "vocabularyHeaderCard"
            Layout.fillWidth: true
            Layout.leftMargin: Ui.dp(page.isTablet ? 20 : 16)
            Layout.rightMargin: Ui.dp(page.isTablet ? 20 : 16)
            onAddPressed: flows.openCreateForm()
        }

        Loader {
            id: body
            objectName: "myVocabularyBody"
            Layout.fillWidth: true
            Layout.fillHeight: true
            sourceComponent: flows.isLoading ? loadingBody
                             : page.bookCount === 0 ? emptyBody
                             : page.isTablet ? tabletBody : phoneBody
        }
    }

    Component {
        id: loadingBody
        PageLoading { objectName: "myVocabularyLoading"; message: "加载中..." }
    }

    Component {
        id: emptyBody
        Item {
            objectName: "myVocabularyEmpty"
            ColumnLayout {
                anchors.centerIn: parent
                width: Math.min(parent.width - Ui.dp(32), Ui.dp(360))
                spacing: Ui.dp(12)
                Rectangle {
                    Layout.alignment: Qt.AlignHCenter
                    implicitWidth: Ui.dp(96); implicitHeight: Ui.dp(96); radius: width / 2
                    color: DesignTokens.withOpacity(DesignTokens.primary, 0.1)
                    MaterialIcon { anchors.centerIn: parent; name: "bookmark_border"; size: 48; color: DesignTokens.iconOn(DesignTokens.primary, ThemeService.isDarkMode) }
                }
                Text {
                    Layout.alignment: Qt.AlignHCenter
                    text: "还没有创建词书"
                    textFormat: Text.PlainText
                    color: page.headingColor
                    font.pixelSize: Ui.sp(18)
                    font.bold: true
                }
                Text {
                    Layout.fillWidth: true
                    horizontalAlignment: Text.AlignHCenter
                    text: "点击下方按钮创建您的第一个词书"
                    textFormat: Text.PlainText
                    color: AppColor.themeSecondaryTextColor
                    font.pixelSize: Ui.sp(14)
                    wrapMode: Text.Wrap
                }
                Button {
                    id: emptyCreate
                    objectName: "emptyCreateButton"
                    Layout.alignment: Qt.AlignHCenter
                    leftPadding: Ui.dp(20)
                    rightPadding: Ui.dp(20)
                    background: Rectangle { radius: Ui.dp(12); color: ThemeService.primaryColor }
                    contentItem: Row {
                        spacing: Ui.dp(6)
                        MaterialIcon { anchors.verticalCenter: parent.verticalCenter; name: "add"; size: 20; color: "white" }
                        Text {
                            anchors.verticalCenter: parent.verticalCenter
                            text: "创建词书"
                            textFormat: Text.PlainText
                            color: "white"
                            font.pixelSize: Ui.sp(15)
                            font.bold: true
                        }
                    }
                    onClicked: flows.openCreateForm()
                    FocusRing { shown: parent.visualFocus; cornerRadius: 4 }
                }
            }
        }
    }

    Component {
        id: phoneBody
        ListView {
            objectName: "myVocabularyList"
            clip: true
            leftMargin: Ui.dp(16)
            rightMargin: Ui.dp(16)
            bottomMargin: Ui.dp(16) + Ui.dp(72)
            spacing: Ui.dp(12)
            model: page.controller ? page.controller.books : null
            header: Item {
                width: ListView.view ? ListView.view.width - Ui.dp(32) : 0
                implicitHeight: phoneHeader.implicitHeight + Ui.dp(16)
                SectionHeader { id: phoneHeader; anchors { left: parent.left; right: parent.right; verticalCenter: parent.verticalCenter } count: page.bookCount }
            }
            delegate: CustomWordbookCard {
                required property int index
                required property customWordbookRow modelData
                objectName: "bookCard" + index
                width: ListView.view.width - Ui.dp(32)
                wordbook: modelData
                isTablet: false
                onActionChosen: (key, book) => flows.handleAction(key, book)
            }
        }
    }

    Component {
        id: tabletBody
        GridView {
            id: grid
            objectName: "myVocabularyGrid"
            readonly property int columns: CustomWordbookViews.gridColumns(width - 2 * Ui.dp(20))
            readonly property real gap: Ui.dp(16)
            clip: true
            // The cells carry the gap at their right, so the last one ends 20 from the edge.
            leftMargin: Ui.dp(20)
            rightMargin: Ui.dp(20) - gap
            bottomMargin: Ui.dp(24) + Ui.dp(72)
            // The section header spans the grid; the cards come as they scroll in.
            cellWidth: Math.floor((width - leftMargin - rightMargin) / columns)
            cellHeight: (cellWidth - gap) / 1.2 + gap
            model: page.controller ? page.controller.books : null
            header: Item {
                width: grid.width - 2 * Ui.dp(20)
                implicitHeight: tabletHeader.implicitHeight + Ui.dp(24)
                SectionHeader { id: tabletHeader; anchors { left: parent.left; right: parent.right; verticalCenter: parent.verticalCenter } count: page.bookCount }
            }
            delegate: Item {
                required property int index
                required property customWordbookRow modelData
                width: grid.cellWidth
                height: grid.cellHeight
                CustomWordbookCard {
                    objectName: "bookCard" + parent.index
                    width: parent.width - grid.gap
                    height: parent.height - grid.gap
                    wordbook: parent.modelData
                    isTablet: true
                    onActionChosen: (key, book) => flows.handleAction(key, book)
                }
            }
        }
    }

    RoundButton {
        objectName: "floatingAddButton"
        anchors { right: parent.right; bottom: parent.bottom; margins: Ui.dp(20) }
        width: Ui.dp(56); height: Ui.dp(56)
        background: Rectangle { radius: width / 2; color: ThemeService.primaryColor }
        Accessible.name: "创建词书"
        contentItem: Item { MaterialIcon { anchors.centerIn: parent; name: "add"; size: 26; color: "white" } }
        onClicked: flows.openCreateForm()
        FocusRing { shown: parent.visualFocus; cornerRadius: width / 2 }
    }
}
