import QtQuick
import QtQuick.Layouts
import Queyan.Design
import Queyan.Widgets
import Queyan.Domain.Wordbook
import Queyan.CustomWordbooks

// One custom word book: its cover, title, category and description, four
// facts, the action menu and the strip that leads to the word search. A
// chosen menu entry goes to the owner as `actionChosen`.
Rectangle {
    id: card

    required property customWordbookRow wordbook
    property bool isTablet: false

    signal actionChosen(string key, customWordbookRow book)

    readonly property bool dark: ThemeService.isDarkMode
    readonly property bool publicBook: wordbook.isPublicBook
    readonly property color tint: wordbook.categoryColor
    readonly property color tintText: DesignTokens.textOn(tint, dark)
    readonly property string shareLabel: publicBook ? "设为私有" : "设为公开"
    readonly property string shareIcon: publicBook ? "public_off" : "public"
    readonly property real gap: Ui.dp(isTablet ? 16 : 12)

    function choose(key) { card.actionChosen(key, card.wordbook) }

    implicitHeight: content.implicitHeight + 2 * gap
    radius: Ui.dp(16)
    color: AppColor.themeCardColor
    border.width: 1
    border.color: AppColor.themeBorderColor

    CustomWordbookFlows { id: flows }

    ColumnLayout {
        id: content
        anchors { left: parent.left; right: parent.right; top: parent.top; margins: card.gap }
        spacing: card.gap

        RowLayout {
            Layout.fillWidth: true
            spacing: card.gap

            VocabularyBookCover {
                objectName: "bookCover"
                Layout.alignment: Qt.AlignTop
                wordbook: card.wordbook
                isTablet: card.isTablet
            }
            ColumnLayout {
                Layout.fillWidth: true
                Layout.alignment: Qt.AlignTop
                spacing: Ui.dp(4)
                Text {
                    objectName: "bookTitle"
                    Layout.fillWidth: true
                    text: card.wordbook.title
                    textFormat: Text.PlainText
                    color: AppColor.themeTextColor
                    font.pixelSize: Ui.sp(card.isTablet ? 18 : 16)
                    font.bold: true
                    elide: Text.ElideRight
                }
                Text {
                    objectName: "bookCategory"
                    Layout.fillWidth: true
                    text: card.wordbook.category
                    textFormat: Text.PlainText
                    color: AppColor.themeSecondaryTextColor
                    font.pixelSize: Ui.sp(card.isTablet ? 14 : 13)
                    elide: Text.ElideRight
                }
                Text {
                    objectName: "bookDescription"
                    Layout.fillWidth: true
                    visible: card.wordbook.description !== ""
                    text: card.wordbook.description
                    textFormat: Text.PlainText
                    color: AppColor.themeSecondaryTextColor
                    font.pixelSize: Ui.sp(card.isTablet ? 14 : 13)
                    wrapMode: Text.Wrap
                    maximumLineCount: 2
                    elide: Text.ElideRight
                }
            }
            Item {
                objectName: "menuButton"
                Layout.alignment: Qt.AlignTop
                implicitWidth: Ui.dp(36)
                implicitHeight: Ui.dp(36)
                MaterialIcon {
                    anchors.centerIn: parent
                    name: "more_vert"
                    size: 22
                    color: AppColor.themeSecondaryTextColor
                }
                TapArea {
                    anchors.fill: parent
                    ringRadius: Ui.dp(18)
                    Accessible.name: "更多操作"
                    onTapped: menu.popup(parent, 0, parent.height)
                }
                AppMenu {
                    id: menu
                    objectName: "bookMenu"
                    AppMenuItem { objectName: "action_edit"; iconName: "edit"; text: "编辑词书"; onTriggered: card.choose("edit") }
                    AppMenuItem { objectName: "action_add_words"; iconName: "add_circle_outline"; text: "添加单词"; onTriggered: card.choose("add_words") }
                    AppMenuItem { objectName: "action_manage"; iconName: "list"; text: "管理单词"; onTriggered: card.choose("manage") }
                    AppMenuItem { objectName: "action_add_to_learn"; iconName: "school"; text: "添加到学习计划"; onTriggered: card.choose("add_to_learn") }
                    AppMenuItem { objectName: "action_share"; iconName: card.shareIcon; text: card.shareLabel; onTriggered: card.choose("share") }
                }
            }
        }

        Flow {
            objectName: "bookChips"
            Layout.fillWidth: true
            spacing: Ui.dp(8)
            VocabularyInfoChip {
                objectName: "wordCountChip"
                icon: "book"; label: card.wordbook.wordCount + "个单词"
                color: CustomWordbookViews.wordCountColor(); isTablet: card.isTablet
            }
            VocabularyInfoChip {
                objectName: "difficultyChip"
                icon: "trending_up"; label: card.wordbook.difficulty
                color: CustomWordbookViews.difficultyColor(card.wordbook.difficulty); isTablet: card.isTablet
            }
            VocabularyInfoChip {
                objectName: "categoryChip"
                icon: "category"; label: card.wordbook.category
                color: card.tint; isTablet: card.isTablet
            }
            VocabularyInfoChip {
                objectName: "visibilityChip"
                icon: card.publicBook ? "public" : "lock"; label: card.publicBook ? "公开" : "私有"
                color: CustomWordbookViews.visibilityColor(card.wordbook.isPublic); isTablet: card.isTablet
            }
        }

        Rectangle {
            objectName: "addWordsStrip"
            Layout.fillWidth: true
            implicitHeight: stripRow.implicitHeight + Ui.dp(card.isTablet ? 20 : 16)
            radius: Ui.dp(12)
            color: DesignTokens.withOpacity(card.tint, 0.08)
            border.width: 1
            border.color: DesignTokens.withOpacity(card.tint, 0.3)

            RowLayout {
                id: stripRow
                anchors { left: parent.left; right: parent.right; verticalCenter: parent.verticalCenter; leftMargin: Ui.dp(12); rightMargin: Ui.dp(12) }
                spacing: Ui.dp(10)
                Rectangle {
                    implicitWidth: Ui.dp(card.isTablet ? 32 : 28)
                    implicitHeight: implicitWidth
                    radius: width / 2
                    color: DesignTokens.withOpacity(card.tint, 0.15)
                    MaterialIcon { anchors.centerIn: parent; name: "search"; size: card.isTablet ? 18 : 16; color: card.tintText }
                }
                Column {
                    objectName: "stripTexts"
                    Layout.fillWidth: true
                    spacing: Ui.dp(2)
                    Text {
                        text: "搜索添加单词"
                        textFormat: Text.PlainText
                        color: card.tintText
                        font.pixelSize: Ui.sp(card.isTablet ? 15 : 14)
                        font.weight: Font.DemiBold
                    }
                    Text {
                        objectName: "stripHint"
                        visible: card.isTablet
                        width: parent.width
                        text: "点击搜索俄语单词并添加到词书中"
                        textFormat: Text.PlainText
                        color: card.tintText
                        font.pixelSize: Ui.sp(12)
                        elide: Text.ElideRight
                    }
                }
                MaterialIcon { name: "arrow_forward_ios"; size: 14; color: card.tintText }
            }
            TapArea {
                objectName: "addWordsTap"
                anchors.fill: parent
                ringRadius: parent.radius
                Accessible.name: "搜索添加单词"
                onTapped: flows.openWordSearch(card.wordbook)
            }
        }
    }
}
