import QtQuick
import QtQuick.Layouts
import Queyan.Design
import Queyan.Widgets
import Queyan.Domain.Wordbook
import Queyan.CustomWordbooks

// One word of a custom word-book list: a round selection mark, the word, its
// meaning, its pronunciation in brackets and its explanation in two lines.
// A tap (or Enter) goes to the owner; the manage page adds a menu with "删除".
Rectangle {
    id: card

    required property ruzezonWordRow word
    property bool selected: false
    property bool showMark: true
    property bool showMenu: false
    // Whether a tap means anything (the manage page's cards only in selection mode).
    property bool tappable: true
    property bool isTablet: false
    // Whether an empty pronunciation still shows its brackets.
    property bool bracketsWhenEmpty: true

    signal tapped()
    signal menuChosen(string value)

    readonly property bool dark: ThemeService.isDarkMode
    readonly property real gap: Ui.dp(isTablet ? 16 : 14)

    implicitHeight: row.implicitHeight + 2 * gap
    radius: Ui.dp(14)
    color: AppColor.themeCardColor
    border.width: selected ? 2 : 1
    border.color: selected ? DesignTokens.primary : AppColor.themeBorderColor

    TapArea {
        objectName: "wordCardTap"
        anchors.fill: parent
        enabled: card.tappable
        ringRadius: card.radius
        Accessible.name: card.word.word
        onTapped: card.tapped()
    }

    RowLayout {
        id: row
        anchors { left: parent.left; right: parent.right; top: parent.top; margins: card.gap }
        spacing: Ui.dp(12)

        Rectangle {
            objectName: "selectionMark"
            visible: card.showMark
            Layout.alignment: Qt.AlignTop
            Layout.topMargin: Ui.dp(2)
            implicitWidth: Ui.dp(24)
            implicitHeight: Ui.dp(24)
            radius: width / 2
            color: card.selected ? DesignTokens.primary : "transparent"
            border.width: card.selected ? 0 : 2
            border.color: AppColor.themeSecondaryTextColor
            MaterialIcon { anchors.centerIn: parent; visible: card.selected; name: "check"; size: 16; color: "white" }
        }

        ColumnLayout {
            Layout.fillWidth: true
            spacing: Ui.dp(4)
            Text {
                objectName: "cardWord"
                Layout.fillWidth: true
                text: card.word.word
                textFormat: Text.PlainText
                color: DesignTokens.primaryText
                font.pixelSize: Ui.sp(card.isTablet ? 20 : 18)
                font.weight: Font.DemiBold
                wrapMode: Text.Wrap
            }
            Text {
                objectName: "cardTranslation"
                Layout.fillWidth: true
                text: card.word.translation
                textFormat: Text.PlainText
                color: AppColor.themeTextColor
                font.pixelSize: Ui.sp(card.isTablet ? 15 : 14)
                wrapMode: Text.Wrap
            }
            Text {
                objectName: "cardPronunciation"
                Layout.fillWidth: true
                visible: card.word.hasPronunciation && (card.bracketsWhenEmpty || card.word.pronunciation !== "")
                text: "[" + card.word.pronunciation + "]"
                textFormat: Text.PlainText
                color: AppColor.themeSecondaryTextColor
                font.pixelSize: Ui.sp(13)
                font.italic: true
            }
            Text {
                objectName: "cardExplanation"
                Layout.fillWidth: true
                visible: card.word.hasExplanation && card.word.explanation !== ""
                text: card.word.explanation
                textFormat: Text.PlainText
                color: AppColor.themeSecondaryTextColor
                font.pixelSize: Ui.sp(13)
                wrapMode: Text.Wrap
                maximumLineCount: 2
                elide: Text.ElideRight
            }
        }

        Item {
            objectName: "wordMenuButton"
            visible: card.showMenu
            Layout.alignment: Qt.AlignTop
            implicitWidth: Ui.dp(36)
            implicitHeight: Ui.dp(36)
            MaterialIcon { anchors.centerIn: parent; name: "more_vert"; size: 22; color: AppColor.themeSecondaryTextColor }
            TapArea {
                anchors.fill: parent
                ringRadius: Ui.dp(18)
                Accessible.name: "更多操作"
                onTapped: menu.popup(parent, 0, parent.height)
            }
            AppMenu {
                id: menu
                objectName: "wordMenu"
                AppMenuItem {
                    objectName: "wordMenuDelete"
                    iconName: "delete"
                    text: "删除"
                    danger: true
                    onTriggered: card.menuChosen("delete")
                }
            }
        }
    }
}
