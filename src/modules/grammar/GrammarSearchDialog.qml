import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Queyan.Framework
import Queyan.Design
import Queyan.Widgets
import Queyan.Grammar

// Narrows the topics by a keyword, passed exactly as typed. The field starts
// empty; "搜索" without typing keeps the keyword in force, "清除" drops it,
// and a tap outside changes nothing.
AppDialog {
    id: dialog

    readonly property GrammarController controller: Registry.find("GrammarController")
    // The keyword "搜索" applies: the one in force until the field is edited.
    property string pending

    objectName: "grammarSearchDialog"
    title: "搜索语法知识点"
    icon: "search"
    initialFocus: field

    Component.onCompleted: pending = controller ? controller.searchKeyword : ""

    function apply(keyword) {
        if (controller)
            controller.setSearchKeyword(keyword)
        Navigator.back()
    }

    TextField {
        id: field
        objectName: "grammarSearchField"
        Layout.fillWidth: true
        placeholderText: "输入关键词搜索..."
        placeholderTextColor: DesignTokens.tones.placeholder
        color: AppColor.themeTextColor
        onTextEdited: dialog.pending = text
        onAccepted: dialog.apply(text)
    }

    buttons: [
        DialogButton { objectName: "grammarSearchClear"; text: "清除"; onTapped: dialog.apply("") },
        DialogButton { objectName: "grammarSearchSubmit"; text: "搜索"; filled: true; onTapped: dialog.apply(dialog.pending) }
    ]
}
