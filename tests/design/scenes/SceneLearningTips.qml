import QtQuick
import QtQuick.Controls
import Queyan.Design
import Queyan.Feeds
import Queyan.Widgets

// The learning tips card with five tips (one long enough to be cut) and no
// tips, beside the review-curve card, narrow and wide.
Window {
    id: window
    width: 1280; height: 900
    color: ThemeService.isDarkMode ? "#16161E" : "#F3F1FA"

    readonly property var tips: [
        { title: "每天坚持", content: "每天学习十五分钟，比一周突击一次更有效。", icon: "schedule" },
        { title: "大声朗读", content: "读出声来能同时调动听觉和发音记忆，单词记得更牢。", icon: "record_voice_over" },
        { title: "结合例句", content: "在句子里记单词，能同时记住它的用法和搭配。第二行文字用来占位。第三行文字继续占位，看看省略号。第四行文字不应出现在卡片上。第五行也一样，只为凑够长度。", icon: "menu_book" },
        { title: "及时复习", content: "按遗忘曲线复习，效果事半功倍。", icon: "refresh" },
        { title: "错题回顾", content: "错过的单词多看几遍。", icon: "error_outline" }
    ]

    Row {
        x: 16; y: 16
        spacing: 16
        Column {
            width: 380
            spacing: 16
            LearningTips { width: parent.width; tips: window.tips }
            LearningTips { width: parent.width; tips: [] }
        }
        EbbinghausAlgorithmWidget { width: 300 }
        EbbinghausAlgorithmWidget { width: 520 }
    }
}
