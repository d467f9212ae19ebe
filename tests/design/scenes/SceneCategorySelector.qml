import QtQuick
import QtQuick.Controls
import Queyan.Design
import Queyan.Widgets
import Queyan.Domain.Favorites
// The favourite category selector's dialog over three categories, the first chosen.
Window {
    width: 480; height: 560
    color: "#8A000000"
    FavoriteCategorySelectorDialog {
        anchors.centerIn: parent
        width: implicitWidth
        height: implicitHeight
        categories: [
            { id: 3, categoryName: "考试词汇", description: "四级常考", isDefault: false, wordCount: 42 },
            { id: 1, categoryName: "默认收藏", description: "", isDefault: true, wordCount: 7 },
            { id: 5, categoryName: "旅行", description: "出门在外用得上的词，越来越多也不怕", isDefault: false, wordCount: 0 }
        ]
        selectedId: 3
    }
}
