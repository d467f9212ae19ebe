import QtQuick
import QtQuick.Layouts
import Queyan.Framework
import Queyan.Design
import Queyan.Widgets
import Queyan.Favorites

// Asks before a category goes; stays open when the deletion fails. "取消"
// has the focus when it opens.
AppDialog {
    id: dialog

    property var categoryId
    property string name

    readonly property FavoriteCategoryController controller: Registry.find("FavoriteCategoryController")
    // Outlives the dialog, so an answer after closing touches nothing of it.
    readonly property var shown: ({ value: true })

    objectName: "favoriteCategoryDeleteDialog"
    title: "删除分类"
    icon: "delete_outline"
    initialFocus: cancelButton

    Component.onDestruction: shown.value = false

    Text {
        Layout.fillWidth: true
        text: "确定要删除分类\"" + dialog.name + "\"吗？\n删除后该分类下的所有收藏单词也将被删除。"
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        color: AppColor.themeTextColor
        font.pixelSize: Ui.sp(14)
    }

    buttons: [
        DialogButton { id: cancelButton; objectName: "favoriteCategoryDeleteCancel"; text: "取消"; onTapped: Navigator.back() },
        DialogButton {
            objectName: "favoriteCategoryDeleteConfirm"
            text: "删除"
            danger: true
            onTapped: {
                if (!dialog.controller)
                    return
                const shown = dialog.shown
                dialog.controller.confirmDelete(dialog.categoryId).then(deleted => {
                    if (deleted && shown.value)
                        Navigator.back()
                })
            }
        }
    ]
}
