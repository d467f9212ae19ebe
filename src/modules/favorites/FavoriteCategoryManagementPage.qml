import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Queyan.Framework
import Queyan.Design
import Queyan.Widgets
import Queyan.Favorites

// The user's favourite categories with their word counts; creating and
// deleting them. Pushed by the favourites page, whose route holds the controller.
Page {
    id: page

    readonly property FavoriteCategoryController controller: Registry.find("FavoriteCategoryController")

    objectName: "favoriteCategoryManagementPage"
    background: null
    header: UnifiedAppBar {
        title: "收藏分类管理"
        leading: MaterialIcon { name: "folder_open"; size: 24; color: "white" }
        actions: [
            UnifiedAppBarButton {
                objectName: "addCategoryButton"
                icon: "add"
                tooltip: "添加分类"
                onPressed: page.openForm(null)
            },
            Item { implicitWidth: Ui.dp(8) }
        ]
    }

    // null: the create dialog; a category: its edit dialog.
    function openForm(category) {
        Navigator.showDialog(Qt.resolvedUrl("FavoriteCategoryFormDialog.qml"),
                             category ? { editing: true, name: category.categoryName,
                                          description: category.description } : {},
                             { barrierDismissible: false })
    }
    function askDelete(category) {
        Navigator.showDialog(Qt.resolvedUrl("FavoriteCategoryDeleteDialog.qml"),
                             { categoryId: category.id, name: category.categoryName }, { barrierDismissible: true })
    }

    AppBackground { id: pageBackground; anchors.fill: parent }

    BusyIndicator {
        anchors.centerIn: parent
        visible: page.controller !== null && page.controller.isLoading
        running: visible
    }

    ColumnLayout {
        objectName: "favoriteCategoriesEmpty"
        anchors.centerIn: parent
        visible: page.controller !== null && !page.controller.isLoading && page.controller.categories.count === 0
        spacing: Ui.dp(10)
        MaterialIcon { Layout.alignment: Qt.AlignHCenter; name: "folder_open"; size: 80; color: "grey" }
        Label {
            textFormat: Text.PlainText
            Layout.alignment: Qt.AlignHCenter
            text: "暂无收藏分类"
            color: AppColor.themeTextColor
            font.pixelSize: Ui.sp(18)
        }
        Label {
            textFormat: Text.PlainText
            Layout.alignment: Qt.AlignHCenter
            text: "点击右上角按钮创建第一个分类"
            color: AppColor.themeSecondaryTextColor
            font.pixelSize: Ui.sp(14)
        }
        Button {
            objectName: "createFirstCategory"
            Layout.alignment: Qt.AlignHCenter
            highlighted: true
            text: "＋ 创建分类"
            onClicked: page.openForm(null)
        }
    }

    ListView {
        objectName: "favoriteCategoryList"
        anchors.fill: parent
        anchors.margins: Ui.dp(12)
        visible: page.controller !== null && !page.controller.isLoading && page.controller.categories.count > 0
        model: page.controller ? page.controller.categories : null
        spacing: Ui.dp(10)
        clip: true
        ScrollBar.vertical: ScrollBar {}
        delegate: FavoriteCategoryCard {
            required property var modelData
            width: ListView.view.width
            category: modelData
            backdrop: pageBackground
            onEdit: page.openForm(modelData)
            onRemove: page.askDelete(modelData)
        }
    }
}
