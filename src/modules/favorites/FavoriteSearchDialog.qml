import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Queyan.Framework
import Queyan.Design
import Queyan.Widgets
import Queyan.Favorites

// Searches the favourites for a keyword; a blank one is not sent. The field
// has the focus when it opens; Enter searches.
AppDialog {
    id: dialog

    readonly property FavoriteWordsController controller: Registry.find("FavoriteWordsController")

    objectName: "favoriteSearchDialog"
    title: "搜索收藏单词"
    icon: "search"
    initialFocus: field

    function submit() {
        if (controller && controller.submitSearch(field.text))
            Navigator.back()
    }

    Text {
        textFormat: Text.PlainText
        text: "搜索关键词"
        color: AppColor.themeSecondaryTextColor
        font.pixelSize: Ui.sp(12)
    }
    TextField {
        id: field
        objectName: "favoriteSearchField"
        Layout.fillWidth: true
        placeholderText: "请输入俄语单词或中文翻译"
        placeholderTextColor: DesignTokens.tones.placeholder
        color: AppColor.themeTextColor
        onAccepted: dialog.submit()
    }

    buttons: [
        DialogButton { objectName: "favoriteSearchCancel"; text: "取消"; onTapped: Navigator.back() },
        DialogButton { objectName: "favoriteSearchSubmit"; text: "搜索"; filled: true; onTapped: dialog.submit() }
    ]
}
