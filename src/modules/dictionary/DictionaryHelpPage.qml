import QtQuick
import QtQuick.Controls
import Queyan.Framework
import Queyan.Design
import Queyan.Widgets
import Queyan.Dictionary

// Questions and answers about the dictionary in four collapsible sections.
Page {
    id: page

    readonly property DictionaryController controller: Registry.find("DictionaryController")
    readonly property string supportEmail: controller ? controller.supportEmail() : ""
    readonly property bool dark: ThemeService.isDarkMode
    readonly property color primary: ThemeService.primaryColor
    readonly property color textColor: DesignTokens.tones.textSoft
    readonly property var sections: [
        {title: "如何使用词典", icon: "help_outline", items: [
            {question: "如何查询俄语单词？", answer: "在搜索框中输入俄语单词、短语或句子，点击搜索按钮即可获得翻译结果。"},
            {question: "支持哪些查询方式？", answer: "支持俄语单词、短语、句子查询，也支持中文反向查询俄语。"},
            {question: "如何查看发音？", answer: "在查询结果中点击发音按钮，即可听到标准的俄语发音。"}]},
        {title: "功能介绍", icon: "featured_play_list", items: [
            {question: "什么是高精度翻译？", answer: "高精度翻译采用先进的翻译技术，提供更准确、更自然的翻译结果。"},
            {question: "如何收藏单词？", answer: "在查询结果中点击心形图标，即可将单词添加到收藏夹。"},
            {question: "如何查看查询历史？", answer: "点击AppBar右侧的历史记录按钮，可以查看所有查询历史。"}]},
        {title: "常见问题", icon: "question_answer", items: [
            {question: "为什么有些单词查不到？", answer: "可能是单词拼写错误或该单词不在词典数据库中，请检查拼写或尝试其他表达方式。"},
            {question: "如何提高查询准确率？", answer: "建议使用标准俄语拼写，避免使用缩写或非标准表达。"},
            {question: "支持离线查询吗？", answer: "目前需要网络连接才能进行查询，离线功能正在开发中。"}]},
        {title: "联系支持", icon: "contact_support", items: [
            {question: "如何反馈问题？", answer: "您可以通过应用内的反馈功能或发送邮件到 " + supportEmail + " 联系我们。"},
            {question: "如何提出建议？", answer: "欢迎通过反馈功能提出您的建议，我们会认真考虑每一条建议。"}]}
    ]

    objectName: "dictionaryHelpPage"
    background: AppBackground {}

    header: UnifiedAppBar { title: "帮助中心" }

    Flickable {
        anchors.fill: parent
        contentHeight: column.implicitHeight + Ui.dp(32)
        clip: true

        Column {
            id: column
            x: Ui.dp(16)
            y: Ui.dp(16)
            width: Math.min(parent.width - Ui.dp(32), Ui.dp(900))
            spacing: Ui.dp(12)

            Rectangle {
                width: parent.width
                height: Ui.dp(88)
                radius: Ui.dp(16)
                color: DesignTokens.tones.card
                Row {
                    anchors.verticalCenter: parent.verticalCenter
                    x: Ui.dp(16)
                    spacing: Ui.dp(14)
                    Rectangle {
                        width: Ui.dp(52)
                        height: Ui.dp(52)
                        radius: Ui.dp(12)
                        color: page.primary
                        MaterialIcon { anchors.centerIn: parent; name: "help"; size: 28; color: "white" }
                    }
                    Column {
                        anchors.verticalCenter: parent.verticalCenter
                        spacing: Ui.dp(4)
                        Text { textFormat: Text.PlainText; text: "词典使用帮助"; font.pixelSize: Ui.sp(17); font.weight: Font.DemiBold; color: page.textColor }
                        Text { textFormat: Text.PlainText; text: "了解如何使用俄语词典功能，解答常见问题"; font.pixelSize: Ui.sp(13); color: FixedColors.grey65 }
                    }
                }
            }

            Repeater {
                model: page.sections

                Rectangle {
                    id: section
                    required property var modelData
                    required property int index
                    property bool expanded: false
                    objectName: "helpSection" + index
                    width: column.width
                    height: sectionColumn.implicitHeight
                    radius: Ui.dp(16)
                    color: DesignTokens.tones.card
                    clip: true

                    Column {
                        id: sectionColumn
                        width: parent.width

                        Item {
                            width: parent.width
                            height: Ui.dp(60)
                            Row {
                                x: Ui.dp(16)
                                anchors.verticalCenter: parent.verticalCenter
                                spacing: Ui.dp(12)
                                Rectangle {
                                    width: Ui.dp(36)
                                    height: Ui.dp(36)
                                    radius: Ui.dp(10)
                                    color: Qt.rgba(page.primary.r, page.primary.g, page.primary.b, 0.12)
                                    MaterialIcon { anchors.centerIn: parent; name: section.modelData.icon; size: 20; color: page.primary }
                                }
                                Text {
                                    textFormat: Text.PlainText
                                    anchors.verticalCenter: parent.verticalCenter
                                    text: section.modelData.title
                                    font.pixelSize: Ui.sp(16)
                                    font.weight: Font.DemiBold
                                    color: page.textColor
                                }
                            }
                            MaterialIcon {
                                anchors.right: parent.right
                                anchors.rightMargin: Ui.dp(16)
                                anchors.verticalCenter: parent.verticalCenter
                                name: section.expanded ? "expand_less" : "expand_more"
                                size: 22
                                color: FixedColors.grey65
                            }
                            TapArea {
                                objectName: "helpSectionHeader"
                                anchors.fill: parent
                                onTapped: section.expanded = !section.expanded
                            }
                        }

                        Column {
                            objectName: "helpSectionItems"
                            visible: section.expanded
                            x: Ui.dp(16)
                            width: parent.width - Ui.dp(32)
                            spacing: Ui.dp(10)
                            bottomPadding: Ui.dp(16)

                            Repeater {
                                model: section.modelData.items
                                Rectangle {
                                    id: item
                                    required property var modelData
                                    objectName: "helpItem"
                                    width: parent.width
                                    height: qa.implicitHeight + Ui.dp(24)
                                    radius: Ui.dp(10)
                                    color: DesignTokens.tones.panel
                                    Column {
                                        id: qa
                                        x: Ui.dp(12)
                                        y: Ui.dp(12)
                                        width: parent.width - Ui.dp(24)
                                        spacing: Ui.dp(6)
                                        Row {
                                            width: parent.width
                                            spacing: Ui.dp(6)
                                            MaterialIcon { name: "help_outline"; size: 16; color: page.primary }
                                            Text {
                                                textFormat: Text.PlainText
                                                width: parent.width - Ui.dp(22)
                                                text: item.modelData.question
                                                wrapMode: Text.Wrap
                                                font.pixelSize: Ui.sp(14)
                                                font.weight: Font.DemiBold
                                                color: page.textColor
                                            }
                                        }
                                        Row {
                                            width: parent.width
                                            spacing: Ui.dp(6)
                                            MaterialIcon { name: "lightbulb"; size: 16; color: FixedColors.orange72 }
                                            Text {
                                                textFormat: Text.PlainText
                                                width: parent.width - Ui.dp(22)
                                                text: item.modelData.answer
                                                wrapMode: Text.Wrap
                                                font.pixelSize: Ui.sp(13)
                                                color: FixedColors.grey49
                                            }
                                        }
                                    }
                                }
                            }
                        }
                    }
                }
            }
        }
    }
}
