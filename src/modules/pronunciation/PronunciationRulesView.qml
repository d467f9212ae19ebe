pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Queyan.Framework
import Queyan.Design
import Queyan.Widgets
import Queyan.Pronunciation

// The rule list: category chips over the rules the controller's filters
// keep (the difficulty is chosen on the quiz tab). A card's header expands
// it in place, one card at a time; its button opens the rule's own page.
CardFrame {
    id: view
    objectName: "pronunciationRulesView"

    readonly property PronunciationController controller: Registry.find("PronunciationController")
    readonly property var tones: DesignTokens.tones
    readonly property int ruleCount: controller ? controller.filteredRules.count : 0

    fill: tones.card
    padding: Ui.dp(24)
    spacing: Ui.dp(20)
    cornerRadius: Ui.dp(20)

    PronunciationHeader {
        width: parent.width
        icon: "rule"
        title: "发音规则"
        subtitle: "系统学习俄语发音规律"
    }

    PronunciationInfoBox {
        width: parent.width
        text: "选择规则类型查看详细说明，点击规则卡片展开查看完整内容和示例。"
    }

    Column {
        width: parent.width
        spacing: Ui.dp(10)
        Text {
            text: "规则分类"
            textFormat: Text.PlainText
            font.pixelSize: Ui.sp(16)
            font.bold: true
            color: view.tones.text
        }
        RowLayout {
            width: parent.width
            spacing: Ui.dp(8)
            Repeater {
                // -1: every category; else the category's position.
                model: [-1, 0, 1, 2]
                delegate: PronunciationChip {
                    required property int modelData
                    readonly property var look: modelData < 0 ? null : PronunciationLooks.category(modelData)
                    objectName: "pronunciationCategory-" + modelData
                    icon: look ? look.icon : "all_inclusive"
                    label: look ? look.chip : "全部"
                    from: look ? look.accent : FixedColors.indigo56
                    to: look ? look.title : FixedColors.purple40
                    lit: view.controller !== null && view.controller.selectedRuleCategory === modelData
                    onChosen: if (view.controller) view.controller.switchRuleCategory(modelData)
                }
            }
        }
    }

    Column {
        objectName: "pronunciationRulesEmpty"
        width: parent.width
        visible: view.ruleCount === 0
        spacing: Ui.dp(8)
        MaterialIcon {
            anchors.horizontalCenter: parent.horizontalCenter
            name: "search_off"
            size: 56
            color: view.tones.textMuted
        }
        Text {
            anchors.horizontalCenter: parent.horizontalCenter
            text: "暂无规则"
            textFormat: Text.PlainText
            font.pixelSize: Ui.sp(16)
            color: view.tones.textMuted
        }
    }

    Column {
        objectName: "pronunciationRuleList"
        width: parent.width
        spacing: Ui.dp(12)
        Repeater {
            model: view.controller ? view.controller.filteredRules : null
            // The first cards stand on screen; the rest come a frame later.
            delegate: PronunciationRuleSlot {
                required property var modelData
                required property int index
                width: parent ? parent.width : 0
                eager: index < 3
                rule: modelData
                controller: view.controller
            }
        }
    }
}
