import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Queyan.Framework
import Queyan.Design
import Queyan.Widgets
import Queyan.Pronunciation

// The course's home: the title card, the three tabs and the selected tab's
// view, scrolling as a whole. The tab, the filters and the quiz live in the
// controller, so they survive a switch of tabs.
PronunciationTabPage {
    id: page
    objectName: "pronunciationPage"

    readonly property PronunciationController controller: Registry.find("PronunciationController")
    readonly property var tones: DesignTokens.tones
    readonly property int tab: controller ? controller.currentTab : 0

    title: "俄语拼读"
    actions: [
        UnifiedAppBarButton {
            objectName: "pronunciationResetButton"
            icon: "refresh"
            tooltip: "重置练习"
            onPressed: if (page.controller) page.controller.resetPractice()
        }
    ]

    Column {
        width: parent.width
        spacing: Ui.dp(16)

        CardFrame {
            width: parent.width
            fill: page.tones.card
            cornerRadius: Ui.dp(20)
            RowLayout {
                width: parent.width
                spacing: Ui.dp(16)
                Rectangle {
                    implicitWidth: Ui.dp(56)
                    implicitHeight: Ui.dp(56)
                    radius: Ui.dp(14)
                    color: DesignTokens.readable(DesignTokens.primary, FixedColors.white, 4.5)
                    Text {
                        anchors.centerIn: parent
                        text: "ABC"
                        textFormat: Text.PlainText
                        font.pixelSize: Ui.sp(18)
                        font.bold: true
                        color: FixedColors.white
                    }
                }
                ColumnLayout {
                    Layout.fillWidth: true
                    spacing: Ui.dp(4)
                    Text {
                        Layout.fillWidth: true
                        text: "俄语拼读表"
                        textFormat: Text.PlainText
                        font.pixelSize: Ui.sp(22)
                        font.bold: true
                        color: page.tones.text
                    }
                    Text {
                        Layout.fillWidth: true
                        text: "系统学习俄语字母发音规律"
                        textFormat: Text.PlainText
                        wrapMode: Text.Wrap
                        font.pixelSize: Ui.sp(14)
                        color: page.tones.textMuted
                    }
                }
            }
        }

        Rectangle {
            objectName: "pronunciationTabs"
            width: parent.width
            height: Ui.dp(52)
            radius: Ui.dp(14)
            color: page.tones.card
            border.width: 1
            border.color: page.tones.outline
            RowLayout {
                anchors.fill: parent
                anchors.margins: Ui.dp(4)
                spacing: Ui.dp(4)
                Repeater {
                    model: ["组合表", "发音规则", "练习"]
                    delegate: Rectangle {
                        id: tabButton
                        required property string modelData
                        required property int index
                        readonly property bool selected: page.tab === index
                                                         || (index === 0 && (page.tab < 0 || page.tab > 2))
                        objectName: "pronunciationTab-" + index
                        Layout.fillWidth: true
                        Layout.fillHeight: true
                        radius: Ui.dp(10)
                        color: selected ? DesignTokens.readable(DesignTokens.primary, FixedColors.white, 4.5) : "transparent"
                        Behavior on color { ColorAnimation { duration: 200 } }
                        Text {
                            anchors.centerIn: parent
                            text: tabButton.modelData
                            textFormat: Text.PlainText
                            font.pixelSize: Ui.sp(15)
                            font.weight: tabButton.selected ? Font.DemiBold : Font.Normal
                            color: tabButton.selected ? FixedColors.white : page.tones.textMuted
                        }
                        TapArea {
                            anchors.fill: parent
                            ringRadius: tabButton.radius
                            Accessible.name: tabButton.modelData
                            onTapped: if (page.controller) page.controller.switchTab(tabButton.index)
                        }
                    }
                }
            }
        }

        Loader {
            objectName: "pronunciationTabContent"
            width: parent.width
            sourceComponent: page.tab === 1 ? rulesView : page.tab === 2 ? practiceView : combinationView
        }
    }

    Component {
        id: combinationView
        PronunciationCombinationView {}
    }
    Component {
        id: rulesView
        PronunciationRulesView {}
    }
    Component {
        id: practiceView
        PronunciationPracticeView {}
    }
}
