import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Queyan.Design
import Queyan.Widgets

// One category: its folder, name, description and word count; the default
// category has a badge and no menu.
OptimizedFrostedGlass {
    id: card

    property var category
    readonly property bool isDefault: category !== undefined && category !== null && category.isDefault

    signal edit()
    signal remove()

    objectName: "favoriteCategoryCard"
    borderRadius: Ui.dp(16)
    padding: Ui.dp(14)

    RowLayout {
        width: parent ? parent.width : implicitWidth
        spacing: Ui.dp(14)

        Rectangle {
            implicitWidth: Ui.dp(48); implicitHeight: Ui.dp(48)
            radius: Ui.dp(12)
            color: card.isDefault ? DesignTokens.primary : DesignTokens.withOpacity(DesignTokens.secondary, 0.12)
            gradient: card.isDefault ? folderGradient : null
            Gradient {
                id: folderGradient
                GradientStop { position: 0; color: Qt.lighter(DesignTokens.primary, 1.2) }
                GradientStop { position: 1; color: DesignTokens.primary }
            }
            MaterialIcon {
                anchors.centerIn: parent
                name: card.isDefault ? "folder" : "folder_open"
                size: 26
                color: card.isDefault ? "white" : DesignTokens.iconOn(DesignTokens.secondary, ThemeService.isDarkMode)
            }
        }

        ColumnLayout {
            Layout.fillWidth: true
            spacing: Ui.dp(4)
            Label {
                textFormat: Text.PlainText
                objectName: "favoriteCategoryName"
                Layout.fillWidth: true
                text: card.category ? card.category.categoryName : ""
                color: AppColor.themeTextColor
                font.pixelSize: Ui.sp(16)
                font.weight: Font.DemiBold
                elide: Text.ElideRight
            }
            Label {
                textFormat: Text.PlainText
                Layout.fillWidth: true
                visible: text.length > 0
                text: card.category ? card.category.description : ""
                color: AppColor.themeSecondaryTextColor
                font.pixelSize: Ui.sp(13)
                wrapMode: Text.Wrap
            }
            RowLayout {
                spacing: Ui.dp(6)
                MaterialIcon { name: "bookmark_border"; size: 16; color: AppColor.themeSecondaryTextColor }
                Label {
                    textFormat: Text.PlainText
                    objectName: "favoriteCategoryCount"
                    text: (card.category ? card.category.wordCount : 0) + " 个单词"
                    color: AppColor.themeSecondaryTextColor
                    font.pixelSize: Ui.sp(13)
                }
                Rectangle {
                    objectName: "favoriteCategoryDefault"
                    visible: card.isDefault
                    implicitWidth: badge.implicitWidth + Ui.dp(12)
                    implicitHeight: badge.implicitHeight + Ui.dp(4)
                    radius: Ui.dp(6)
                    color: DesignTokens.withOpacity(DesignTokens.primary, 0.15)
                    Label { textFormat: Text.PlainText; id: badge; anchors.centerIn: parent; text: "默认"; color: DesignTokens.primaryText; font.pixelSize: Ui.sp(11) }
                }
            }
        }

        ToolButton {
            id: menuButton
            objectName: "favoriteCategoryMenuButton"
            visible: !card.isDefault
            contentItem: MaterialIcon { name: "more_vert"; size: 22; color: AppColor.themeTextColor }
            onClicked: menu.open()
            Keys.onReturnPressed: clicked()
            Keys.onEnterPressed: clicked()
            FocusRing { shown: menuButton.visualFocus; cornerRadius: menuButton.width / 2 }
            AppMenu {
                id: menu
                y: menuButton.height
                AppMenuItem { objectName: "favoriteCategoryEdit"; text: "编辑"; iconName: "edit"; onTriggered: card.edit() }
                AppMenuItem {
                    objectName: "favoriteCategoryDelete"
                    text: "删除"
                    iconName: "delete_outline"
                    danger: true
                    onTriggered: card.remove()
                }
            }
        }
    }
}
