import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Queyan.Framework
import Queyan.Design
import Queyan.Widgets
import Queyan.Favorites

// Searches the favourites for a keyword; a blank one is not sent.
Item {
    id: dialog

    readonly property FavoriteWordsController controller: Registry.find("FavoriteWordsController")

    objectName: "favoriteSearchDialog"
    implicitWidth: 360
    implicitHeight: column.implicitHeight + 48

    function submit() {
        if (controller && controller.submitSearch(field.text))
            Navigator.back()
    }

    ColumnLayout {
        id: column
        anchors { fill: parent; margins: 24 }
        spacing: 16
        Label { text: "搜索收藏单词"; font.pixelSize: Ui.sp(20); font.bold: true }
        Label { text: "搜索关键词"; color: AppColor.themeSecondaryTextColor; font.pixelSize: Ui.sp(12) }
        TextField {
            id: field
            objectName: "favoriteSearchField"
            Layout.fillWidth: true
            placeholderText: "请输入俄语单词或中文翻译"
            Component.onCompleted: forceActiveFocus()
            onAccepted: dialog.submit()
        }
        RowLayout {
            Layout.alignment: Qt.AlignRight
            spacing: 8
            Button { objectName: "favoriteSearchCancel"; text: "取消"; flat: true; onClicked: Navigator.back() }
            Button { objectName: "favoriteSearchSubmit"; text: "搜索"; highlighted: true; onClicked: dialog.submit() }
        }
    }
}
