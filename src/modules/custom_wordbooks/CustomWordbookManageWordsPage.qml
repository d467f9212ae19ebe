import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Queyan.Framework
import Queyan.Design
import Queyan.Widgets
import Queyan.Domain.Wordbook
import Queyan.CustomWordbooks

// The words of one custom word book ("/customWordbookManageWords", argument
// "book"): searched, removed one by one from a card's menu or together in
// selection mode; the add button leaves for the word search of the book.
// Everything shown is the registered CustomWordbookManageWordsController's.
Page {
    id: page
    objectName: "manageWordsPage"

    readonly property CustomWordbookManageWordsController controller: Registry.find("CustomWordbookManageWordsController")
    readonly property bool isTablet: CustomWordbookViews.isTabletWidth(page.Window.width)
    readonly property bool selecting: controller !== null && controller.isSelectionMode
    readonly property int loadedCount: controller ? controller.words.count : 0
    readonly property int selectedCount: controller ? controller.selectedWordIds.length : 0
    readonly property var total: controller ? controller.totalWordCount : 0
    readonly property color categoryColor: controller ? controller.book.categoryColor : DesignTokens.primary
    readonly property bool dark: ThemeService.isDarkMode
    readonly property real gap: Ui.dp(isTablet ? 20 : 16)
    // How near the end (px) scrolling asks for the next page.

    background: AppBackground {}

    ManageWordsFlows { id: flows }

    component BarAction: Item {
        id: action
        property string icon
        property string tip
        property color tone
        signal pressed()
        implicitWidth: Ui.dp(36) + Ui.dp(8)
        implicitHeight: Ui.dp(36)
        readonly property color shown: DesignTokens.iconOn(tone, page.dark)
        Rectangle {
            width: Ui.dp(36); height: Ui.dp(36); radius: Ui.dp(10)
            color: DesignTokens.withOpacity(action.shown, 0.12)
            MaterialIcon { anchors.centerIn: parent; name: action.icon; size: 18; color: action.shown }
            TapArea {
                anchors.fill: parent
                ringRadius: parent.radius
                Accessible.name: action.tip
                onTapped: action.pressed()
            }
        }
    }

    header: UnifiedAppBar {
        objectName: "manageWordsAppBar"
        title: page.selecting ? "已选择 " + page.selectedCount + " 个单词" : "管理单词"
        leading: MaterialIcon { name: page.selecting ? "close" : "list"; size: 20; color: "white" }
        onLeadingPressed: page.selecting ? page.controller.exitSelectionMode() : Navigator.back()
        actions: [
            BarAction {
                objectName: "enterSelectionButton"
                visible: !page.selecting
                icon: "check_box_outline_blank"; tip: "选择"
                tone: DesignTokens.primary
                onPressed: page.controller.enterSelectionMode()
            },
            BarAction {
                objectName: "selectAllButton"
                visible: page.selecting
                icon: "select_all"; tip: "全选"
                tone: FixedColors.blue60
                onPressed: page.controller.selectAll()
            },
            BarAction {
                objectName: "batchDeleteButton"
                visible: page.selecting
                icon: "delete_outline"; tip: "删除"
                tone: FixedColors.red56
                onPressed: flows.handleBatchDelete()
            }
        ]
    }

    component SearchField: TextField {
        id: search
        objectName: "manageSearchField"
        placeholderText: "搜索单词..."
        placeholderTextColor: DesignTokens.tones.placeholder
        color: AppColor.themeTextColor
        font.pixelSize: Ui.sp(page.isTablet ? 16 : 15)
        leftPadding: Ui.dp(page.isTablet ? 44 : 40)
        rightPadding: Ui.dp(40)
        selectByMouse: true
        text: page.controller ? page.controller.searchText : ""
        onTextEdited: {
            page.controller.searchText = text
            page.controller.searchWords(text)
        }
        background: Rectangle {
            implicitHeight: Ui.dp(page.isTablet ? 52 : 48)
            radius: Ui.dp(12)
            color: AppColor.themeCardColor
            border.width: search.activeFocus ? 2 : 1
            border.color: search.activeFocus ? DesignTokens.primary : AppColor.themeBorderColor
        }
        MaterialIcon {
            anchors { left: parent.left; leftMargin: Ui.dp(12); verticalCenter: parent.verticalCenter }
            name: "search"; size: page.isTablet ? 22 : 20
            color: AppColor.themeSecondaryTextColor
        }
        Item {
            objectName: "manageSearchClear"
            visible: search.text !== ""
            anchors { right: parent.right; rightMargin: Ui.dp(4); verticalCenter: parent.verticalCenter }
            width: Ui.dp(36); height: Ui.dp(36)
            MaterialIcon { anchors.centerIn: parent; name: "clear"; size: 18; color: AppColor.themeSecondaryTextColor }
            TapArea {
                anchors.fill: parent
                ringRadius: Ui.dp(18)
                Accessible.name: "清除"
                onTapped: page.controller.clearSearch()
            }
        }
        // The field takes the keyboard whenever it appears (opening, a layout switch).
        Component.onCompleted: forceActiveFocus()
    }

    component BookInfoCard: Rectangle {
        objectName: "bookInfoCard"
        implicitHeight: infoRow.implicitHeight + 2 * Ui.dp(14)
        radius: Ui.dp(14)
        border.width: 1
        border.color: DesignTokens.withOpacity(page.categoryColor, 0.3)
        gradient: Gradient {
            orientation: Gradient.Horizontal
            GradientStop { position: 0; color: DesignTokens.withOpacity(page.categoryColor, 0.1) }
            GradientStop { position: 1; color: DesignTokens.withOpacity(page.categoryColor, 0.05) }
        }
        RowLayout {
            id: infoRow
            anchors { left: parent.left; right: parent.right; verticalCenter: parent.verticalCenter; margins: Ui.dp(14) }
            spacing: Ui.dp(12)
            Rectangle {
                implicitWidth: Ui.dp(page.isTablet ? 52 : 44); implicitHeight: implicitWidth; radius: Ui.dp(10)
                color: DesignTokens.withOpacity(page.categoryColor, 0.2)
                MaterialIcon { anchors.centerIn: parent; name: "book"; size: page.isTablet ? 28 : 24; color: DesignTokens.iconOn(page.categoryColor, page.dark) }
            }
            ColumnLayout {
                Layout.fillWidth: true
                spacing: Ui.dp(4)
                Text {
                    objectName: "manageBookTitle"
                    Layout.fillWidth: true
                    text: page.controller ? page.controller.book.title : ""
                    textFormat: Text.PlainText
                    color: AppColor.themeTextColor
                    font.pixelSize: Ui.sp(page.isTablet ? 18 : 16)
                    font.bold: true
                    elide: Text.ElideRight
                }
                Text {
                    objectName: "manageBookCount"
                    text: "共 " + page.total + " 个单词"
                    textFormat: Text.PlainText
                    color: AppColor.themeSecondaryTextColor
                    font.pixelSize: Ui.sp(page.isTablet ? 14 : 13)
                }
            }
        }
    }

    component StatRow: RowLayout {
        id: stat
        property string icon
        property string label
        property string value
        property color tone
        readonly property color shown: DesignTokens.textOn(tone, page.dark)
        spacing: Ui.dp(10)
        Rectangle {
            implicitWidth: Ui.dp(30); implicitHeight: Ui.dp(30); radius: Ui.dp(8)
            color: DesignTokens.withOpacity(stat.tone, 0.15)
            // On its own tint the icon takes the text tone, which reads there too.
            MaterialIcon { anchors.centerIn: parent; name: stat.icon; size: 16; color: stat.shown }
        }
        Text {
            Layout.fillWidth: true
            text: stat.label
            textFormat: Text.PlainText
            color: AppColor.themeTextColor
            font.pixelSize: Ui.sp(14)
        }
        Text {
            objectName: "statValue"
            text: stat.value
            textFormat: Text.PlainText
            color: stat.shown
            font.pixelSize: Ui.sp(16)
            font.bold: true
        }
    }

    component StatisticsCard: Rectangle {
        objectName: "statisticsCard"
        implicitHeight: statColumn.implicitHeight + 2 * Ui.dp(16)
        radius: Ui.dp(14)
        color: AppColor.themeCardColor
        border.width: 1
        border.color: AppColor.themeBorderColor
        ColumnLayout {
            id: statColumn
            anchors { left: parent.left; right: parent.right; top: parent.top; margins: Ui.dp(16) }
            spacing: Ui.dp(12)
            RowLayout {
                spacing: Ui.dp(8)
                MaterialIcon { name: "insights"; size: 20; color: DesignTokens.iconOn(DesignTokens.primary, page.dark) }
                Text { text: "统计信息"; textFormat: Text.PlainText; color: AppColor.themeTextColor; font.pixelSize: Ui.sp(16); font.bold: true }
            }
            StatRow { objectName: "statTotal"; Layout.fillWidth: true; icon: "library_books"; label: "总单词数"; value: String(page.total); tone: FixedColors.blue60 }
            StatRow { objectName: "statShown"; Layout.fillWidth: true; icon: "visibility"; label: "当前显示"; value: String(page.loadedCount); tone: FixedColors.green52 }
            StatRow { objectName: "statSelected"; Layout.fillWidth: true; visible: page.selecting; icon: "check_circle"; label: "已选择"; value: String(page.selectedCount); tone: FixedColors.purple41 }
        }
    }

    component WordList: Item {
        ColumnLayout {
            objectName: "manageLoading"
            visible: page.controller !== null && page.controller.isLoading
            anchors.centerIn: parent
            spacing: Ui.dp(12)
            ProgressRing { Layout.alignment: Qt.AlignHCenter; width: Ui.dp(36); height: Ui.dp(36); strokeWidth: Ui.dp(3) }
            Text { Layout.alignment: Qt.AlignHCenter; text: "加载中..."; textFormat: Text.PlainText; color: AppColor.themeSecondaryTextColor; font.pixelSize: Ui.sp(14) }
        }

        ColumnLayout {
            objectName: "manageEmpty"
            visible: page.controller !== null && !page.controller.isLoading && page.loadedCount === 0
            anchors.centerIn: parent
            width: Math.min(parent.width - 2 * page.gap, Ui.dp(360))
            spacing: Ui.dp(8)
            Rectangle {
                Layout.alignment: Qt.AlignHCenter
                implicitWidth: Ui.dp(88); implicitHeight: Ui.dp(88); radius: width / 2
                color: DesignTokens.withOpacity(DesignTokens.primary, 0.1)
                MaterialIcon { anchors.centerIn: parent; name: "menu_book"; size: 44; color: DesignTokens.iconOn(DesignTokens.primary, page.dark) }
            }
            Text {
                objectName: "manageEmptyTitle"
                Layout.alignment: Qt.AlignHCenter
                text: "词书为空"
                textFormat: Text.PlainText
                color: AppColor.themeTextColor
                font.pixelSize: Ui.sp(18)
                font.bold: true
            }
            Text {
                Layout.fillWidth: true
                horizontalAlignment: Text.AlignHCenter
                text: "此词书还没有添加任何单词\n点击下方按钮添加单词"
                textFormat: Text.PlainText
                color: AppColor.themeSecondaryTextColor
                font.pixelSize: Ui.sp(14)
                lineHeight: 1.3
                wrapMode: Text.Wrap
            }
        }

        ListView {
            id: list
            objectName: "manageWordList"
            // Cards are made as they scroll in, not ahead: a list that a search empties
            // leaves no card half made.
            cacheBuffer: 0
            anchors.fill: parent
            visible: page.controller !== null && !page.controller.isLoading && page.loadedCount > 0
            clip: true
            spacing: Ui.dp(10)
            leftMargin: page.gap
            rightMargin: page.gap
            topMargin: Ui.dp(4)
            bottomMargin: page.gap + Ui.dp(72)
            model: page.controller ? page.controller.words : null
            onContentYChanged: if (page.controller && contentHeight > 0)
                                   page.controller.onScrolled(contentY - originY,
                                       Math.max(0, contentHeight + topMargin + bottomMargin - height))
            delegate: WordCard {
                required property int index
                required property ruzezonWordRow modelData
                objectName: "manageCard" + index
                width: ListView.view.width - 2 * page.gap
                word: modelData
                isTablet: page.isTablet
                showMark: page.selecting
                showMenu: !page.selecting
                tappable: page.selecting
                bracketsWhenEmpty: false
                selected: page.selectedCount >= 0 && page.controller.isSelected(modelData.id)
                onTapped: page.controller.toggleWordSelection(modelData.id)
                onMenuChosen: value => flows.handleMenuAction(value, modelData)
            }
            footer: Item {
                objectName: "loadMoreItem"
                visible: page.controller !== null && page.controller.hasMoreWords
                width: ListView.view ? ListView.view.width - 2 * page.gap : 0
                height: visible ? Ui.dp(64) : 0
                Column {
                    anchors.centerIn: parent
                    visible: page.controller !== null && page.controller.isLoadingMore
                    spacing: Ui.dp(6)
                    ProgressRing { anchors.horizontalCenter: parent.horizontalCenter; width: Ui.dp(page.isTablet ? 24 : 20); height: width; strokeWidth: Ui.dp(2) }
                    Text {
                        objectName: "loadMoreText"
                        text: "加载中..."
                        textFormat: Text.PlainText
                        color: AppColor.themeSecondaryTextColor
                        font.pixelSize: Ui.sp(page.isTablet ? 14 : 13)
                    }
                }
            }
        }
    }

    Loader {
        id: body
        objectName: "manageBody"
        anchors.fill: parent
        sourceComponent: page.isTablet ? tabletBody : phoneBody
    }

    Component {
        id: phoneBody
        ColumnLayout {
            spacing: Ui.dp(12)
            SearchField { Layout.fillWidth: true; Layout.leftMargin: page.gap; Layout.rightMargin: page.gap; Layout.topMargin: Ui.dp(8) }
            BookInfoCard { Layout.fillWidth: true; Layout.leftMargin: page.gap; Layout.rightMargin: page.gap }
            WordList { Layout.fillWidth: true; Layout.fillHeight: true }
        }
    }

    Component {
        id: tabletBody
        RowLayout {
            spacing: 0
            ColumnLayout {
                objectName: "manageSidePanel"
                // A layout fills its row unless told otherwise.
                Layout.fillWidth: false
                Layout.preferredWidth: Ui.dp(380)
                Layout.fillHeight: true
                Layout.margins: page.gap
                spacing: page.gap
                SearchField { Layout.fillWidth: true }
                BookInfoCard { Layout.fillWidth: true }
                StatisticsCard { Layout.fillWidth: true }
                Item { Layout.fillHeight: true }
            }
            Rectangle { Layout.preferredWidth: 1; Layout.fillHeight: true; color: AppColor.themeBorderColor }
            ColumnLayout {
                Layout.fillWidth: true
                Layout.fillHeight: true
                spacing: 0
                RowLayout {
                    Layout.fillWidth: true
                    Layout.margins: page.gap
                    spacing: Ui.dp(8)
                    MaterialIcon { name: "list"; size: 22; color: DesignTokens.iconOn(DesignTokens.primary, page.dark) }
                    Text {
                        Layout.fillWidth: true
                        text: "单词列表"
                        textFormat: Text.PlainText
                        color: AppColor.themeTextColor
                        font.pixelSize: Ui.sp(17)
                        font.bold: true
                    }
                    Rectangle {
                        implicitWidth: countChip.implicitWidth + Ui.dp(16)
                        implicitHeight: Ui.dp(26)
                        radius: height / 2
                        color: DesignTokens.withOpacity(DesignTokens.primary, 0.12)
                        Text {
                            id: countChip
                            objectName: "loadedChip"
                            anchors.centerIn: parent
                            text: page.loadedCount + " / " + page.total
                            textFormat: Text.PlainText
                            color: DesignTokens.primaryText
                            font.pixelSize: Ui.sp(12)
                            font.bold: true
                        }
                    }
                }
                WordList { Layout.fillWidth: true; Layout.fillHeight: true }
            }
        }
    }

    RoundButton {
        objectName: "manageAddButton"
        visible: !page.selecting
        anchors { right: parent.right; bottom: parent.bottom; margins: Ui.dp(20) }
        width: Ui.dp(56); height: Ui.dp(56)
        background: Rectangle { radius: width / 2; color: DesignTokens.primary }
        Accessible.name: "添加单词"
        contentItem: Item { MaterialIcon { anchors.centerIn: parent; name: "add"; size: 26; color: "white" } }
        onClicked: flows.openWordSearch()
        Keys.onReturnPressed: clicked()
        Keys.onEnterPressed: clicked()
        FocusRing { shown: parent.visualFocus; cornerRadius: width / 2 }
    }
}
