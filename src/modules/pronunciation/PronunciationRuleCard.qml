import QtQuick
import QtQuick.Layouts
import Queyan.Framework
import Queyan.Design
import Queyan.Widgets
import Queyan.Pronunciation

// One rule of the list in its category's colours. The header expands and
// collapses it; expanded, it shows the explanation and a button to the
// rule's own page.
Rectangle {
    id: card

    required property var modelData
    property PronunciationController controller

    readonly property var look: PronunciationLooks.category(modelData.category)
    readonly property bool expanded: controller !== null && controller.expandedRuleId === modelData.id
    readonly property color ink: DesignTokens.readable(look.title, look.to, 4.5)
    readonly property color accentInk: DesignTokens.readable(look.accent, look.to, 3)

    objectName: "pronunciationRule-" + modelData.id
    implicitHeight: cardColumn.implicitHeight + Ui.dp(32)
    radius: Ui.dp(16)
    border.width: 1
    border.color: DesignTokens.withOpacity(look.accent, 0.3)
    gradient: Gradient {
        GradientStop { position: 0; color: card.look.from }
        GradientStop { position: 1; color: card.look.to }
    }

    ColumnLayout {
        id: cardColumn
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.margins: Ui.dp(16)
        spacing: Ui.dp(12)

        Item {
            Layout.fillWidth: true
            implicitHeight: headerRow.implicitHeight
            RowLayout {
                id: headerRow
                anchors.left: parent.left
                anchors.right: parent.right
                spacing: Ui.dp(12)
                Rectangle {
                    implicitWidth: Ui.dp(44)
                    implicitHeight: Ui.dp(44)
                    radius: Ui.dp(10)
                    color: DesignTokens.withOpacity(card.look.accent, 0.1)
                    MaterialIcon { anchors.centerIn: parent; name: "school"; size: 22; color: card.accentInk }
                }
                ColumnLayout {
                    Layout.fillWidth: true
                    spacing: Ui.dp(2)
                    Text {
                        objectName: "pronunciationRuleTitle"
                        Layout.fillWidth: true
                        text: card.modelData.title
                        textFormat: Text.PlainText
                        wrapMode: Text.Wrap
                        font.pixelSize: Ui.sp(16)
                        font.bold: true
                        color: card.ink
                    }
                    RowLayout {
                        spacing: Ui.dp(8)
                        Text {
                            text: card.modelData.categoryName
                            textFormat: Text.PlainText
                            font.pixelSize: Ui.sp(12)
                            color: card.ink
                        }
                        StarRow { filled: card.modelData.difficulty; filledColor: DesignTokens.readable(FixedColors.amber82, card.look.to, 3) }
                    }
                }
                Rectangle {
                    implicitWidth: Ui.dp(32)
                    implicitHeight: Ui.dp(32)
                    radius: width / 2
                    color: DesignTokens.withOpacity(card.look.accent, 0.1)
                    MaterialIcon {
                        objectName: "pronunciationRuleChevron"
                        anchors.centerIn: parent
                        name: "expand_more"
                        size: 22
                        color: card.accentInk
                        rotation: card.expanded ? 180 : 0
                        Behavior on rotation { NumberAnimation { duration: 300 } }
                    }
                }
            }
            TapArea {
                objectName: "pronunciationRuleHeader"
                anchors.fill: parent
                ringRadius: Ui.dp(8)
                Accessible.name: card.modelData.title
                onTapped: {
                    if (!card.controller)
                        return
                    if (card.expanded)
                        card.controller.collapseRule()
                    else
                        card.controller.expandRule(card.modelData.id)
                }
            }
        }

        Rectangle {
            visible: card.expanded
            Layout.fillWidth: true
            implicitHeight: 1
            gradient: Gradient {
                orientation: Gradient.Horizontal
                GradientStop { position: 0; color: "transparent" }
                GradientStop { position: 0.5; color: DesignTokens.withOpacity(card.look.accent, 0.3) }
                GradientStop { position: 1; color: "transparent" }
            }
        }

        Rectangle {
            visible: card.expanded
            Layout.fillWidth: true
            implicitHeight: contentText.implicitHeight + Ui.dp(24)
            radius: Ui.dp(10)
            color: DesignTokens.withOpacity(FixedColors.white, 0.7)
            border.width: 1
            border.color: DesignTokens.withOpacity(card.look.accent, 0.2)
            Text {
                id: contentText
                objectName: "pronunciationRuleContent"
                anchors.fill: parent
                anchors.margins: Ui.dp(12)
                text: card.modelData.content
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                lineHeight: 1.6
                font.pixelSize: Ui.sp(14)
                color: card.ink
            }
        }

        Rectangle {
            id: detailButton
            objectName: "pronunciationRuleOpen"
            visible: card.expanded
            readonly property color face: DesignTokens.readable(card.look.accent, FixedColors.white, 4.5)
            Layout.fillWidth: true
            implicitHeight: Ui.dp(44)
            radius: Ui.dp(10)
            color: face
            RowLayout {
                anchors.centerIn: parent
                spacing: Ui.dp(6)
                MaterialIcon { name: "open_in_new"; size: 18; color: FixedColors.white }
                Text {
                    text: "查看详细说明"
                    textFormat: Text.PlainText
                    font.pixelSize: Ui.sp(15)
                    font.bold: true
                    color: FixedColors.white
                }
            }
            TapArea {
                anchors.fill: parent
                enabled: card.expanded
                ringRadius: detailButton.radius
                Accessible.name: "查看详细说明"
                onTapped: Navigator.toNamed("/pronunciation/rule/" + card.modelData.id, card.modelData)
            }
        }
    }
}
