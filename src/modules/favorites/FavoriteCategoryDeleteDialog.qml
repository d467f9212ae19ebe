import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Queyan.Framework
import Queyan.Design
import Queyan.Widgets
import Queyan.Favorites

// Asks before a category goes; stays open when the deletion fails.
Item {
    id: dialog

    property var categoryId
    property string name

    readonly property FavoriteCategoryController controller: Registry.find("FavoriteCategoryController")
    // Outlives the dialog, so an answer after closing touches nothing of it.
    readonly property var shown: ({ value: true })

    objectName: "favoriteCategoryDeleteDialog"
    implicitWidth: 360
    implicitHeight: column.implicitHeight + 48

    Component.onDestruction: shown.value = false

    ColumnLayout {
        id: column
        anchors { fill: parent; margins: 24 }
        spacing: 16
        Label { text: "删除分类"; font.pixelSize: Ui.sp(20); font.bold: true }
        Label {
            Layout.fillWidth: true
            text: "确定要删除分类\"" + dialog.name + "\"吗？\n删除后该分类下的所有收藏单词也将被删除。"
            wrapMode: Text.Wrap
        }
        RowLayout {
            Layout.alignment: Qt.AlignRight
            spacing: 8
            Button { objectName: "favoriteCategoryDeleteCancel"; text: "取消"; flat: true; onClicked: Navigator.back() }
            Button {
                objectName: "favoriteCategoryDeleteConfirm"
                text: "删除"
                Material.background: Material.Red
                Material.foreground: "white"
                onClicked: {
                    if (!dialog.controller)
                        return
                    const shown = dialog.shown
                    dialog.controller.confirmDelete(dialog.categoryId).then(deleted => {
                        if (deleted && shown.value)
                            Navigator.back()
                    })
                }
            }
        }
    }
}
