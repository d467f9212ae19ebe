import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Queyan.Framework
import Queyan.Design
import Queyan.Widgets
import Queyan.Favorites

// Creates a category, or (editing) shows one's name and description; the
// dialog stays open on a refused name or a failed creation. The name field
// has the focus when it opens; Enter in it submits.
AppDialog {
    id: dialog

    property bool editing: false
    property string name
    property string description

    readonly property FavoriteCategoryController controller: Registry.find("FavoriteCategoryController")
    // Outlives the dialog, so an answer after closing touches nothing of it.
    readonly property var shown: ({ value: true })

    objectName: "favoriteCategoryFormDialog"
    title: editing ? "编辑收藏分类" : "创建收藏分类"
    icon: editing ? "edit" : "create_new_folder"
    initialFocus: nameField

    Component.onDestruction: shown.value = false

    function submit() {
        if (!controller)
            return
        if (editing) {
            if (controller.submitEdit(nameField.text))
                Navigator.back()
            return
        }
        const shown = dialog.shown
        controller.submitCreate(nameField.text, descriptionField.text).then(created => {
            if (created && shown.value)
                Navigator.back()
        })
    }

    Text { textFormat: Text.PlainText; text: "分类名称"; color: AppColor.themeSecondaryTextColor; font.pixelSize: Ui.sp(12) }
    TextField {
        id: nameField
        objectName: "categoryNameField"
        Layout.fillWidth: true
        text: dialog.name
        placeholderText: "请输入分类名称"
        placeholderTextColor: DesignTokens.tones.placeholder
        color: AppColor.themeTextColor
        onAccepted: dialog.submit()
    }
    Text { textFormat: Text.PlainText; text: "分类描述"; color: AppColor.themeSecondaryTextColor; font.pixelSize: Ui.sp(12) }
    FormTextArea {
        id: descriptionField
        objectName: "categoryDescriptionField"
        Layout.fillWidth: true
        Layout.preferredHeight: Math.max(implicitHeight, Ui.dp(64))
        text: dialog.description
        placeholderText: "请输入分类描述（可选）"
        placeholderTextColor: DesignTokens.tones.placeholder
        color: AppColor.themeTextColor
        wrapMode: TextEdit.Wrap
        // Tab leaves the description rather than typing a tab into it.
        KeyNavigation.priority: KeyNavigation.BeforeItem
        KeyNavigation.tab: cancelButton
    }

    buttons: [
        DialogButton { id: cancelButton; objectName: "categoryFormCancel"; text: "取消"; onTapped: Navigator.back() },
        DialogButton {
            objectName: "categoryFormSubmit"
            text: dialog.editing ? "保存" : "创建"
            filled: true
            onTapped: dialog.submit()
        }
    ]
}
