import QtQuick
import QtQuick.Layouts
import Queyan.Design
import Queyan.Widgets
import Queyan.FlashcardLearning

// The wide layout's quick actions beside the cards: "认识", "不认识" and
// "上一张", then the tips. A button that does nothing now is grey.
Flickable {
    id: panel

    required property FlashcardController controller

    contentHeight: Math.max(height, column.implicitHeight)
    clip: true
    boundsBehavior: Flickable.StopAtBounds
    interactive: contentHeight > height

    ColumnLayout {
        id: column
        width: panel.width
        y: Math.max(0, (panel.height - implicitHeight) / 2)
        spacing: Ui.dp(12)

        RowLayout {
            spacing: Ui.dp(8)
            MaterialIcon { name: "touch_app"; size: 20; color: DesignTokens.primaryText }
            Text {
                text: "快速操作"
                textFormat: Text.PlainText
                color: AppColor.themeTextColor
                font.pixelSize: Ui.sp(16)
                font.bold: true
            }
        }
        ActionButton {
            objectName: "actionKnown"
            label: "认识"
            subtitle: "已掌握此单词"
            icon: "check_circle"
            tint: FixedColors.green57
            active: !panel.controller.isCompleted
            onTapped: panel.controller.handleSwipeRight()
        }
        ActionButton {
            objectName: "actionUnknown"
            label: "不认识"
            subtitle: "需继续学习"
            icon: "cancel"
            tint: FixedColors.red52
            active: !panel.controller.isCompleted
            onTapped: panel.controller.handleSwipeLeft()
        }
        ActionButton {
            objectName: "actionPrevious"
            label: "上一张"
            subtitle: "返回上一张"
            icon: "undo"
            tint: FixedColors.orange67
            active: panel.controller.currentIndex >= 1
            onTapped: panel.controller.goToPreviousCard()
        }
        Rectangle {
            Layout.fillWidth: true
            Layout.topMargin: Ui.dp(8)
            implicitHeight: tips.implicitHeight + Ui.dp(24)
            radius: Ui.dp(12)
            color: DesignTokens.withOpacity(DesignTokens.primary, 0.06)
            border.width: 1
            border.color: DesignTokens.withOpacity(DesignTokens.primary, 0.15)
            ColumnLayout {
                id: tips
                anchors { left: parent.left; right: parent.right; top: parent.top; margins: Ui.dp(12) }
                spacing: Ui.dp(6)
                Text {
                    text: "操作提示"
                    textFormat: Text.PlainText
                    color: DesignTokens.primaryText
                    font.pixelSize: Ui.sp(13)
                    font.bold: true
                }
                Text {
                    Layout.fillWidth: true
                    text: "• 点击卡片翻转\n• 左右滑动标记\n• 使用按钮快速操作"
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    color: AppColor.themeSecondaryTextColor
                    font.pixelSize: Ui.sp(12)
                    lineHeight: 1.4
                }
            }
        }
    }

    component ActionButton: TapArea {
        id: button
        property string label
        property string subtitle
        property string icon
        property color tint
        property bool active: true
        readonly property color shown: active ? DesignTokens.readable(tint, DesignTokens.tones.card, 4.5)
                                              : DesignTokens.tones.textFaint
        Layout.fillWidth: true
        implicitHeight: row.implicitHeight + Ui.dp(24)
        enabled: active
        ringRadius: Ui.dp(14)
        Rectangle {
            anchors.fill: parent
            radius: Ui.dp(14)
            color: DesignTokens.tones.card
            border.width: 1
            border.color: button.active ? DesignTokens.withOpacity(button.tint, 0.45) : DesignTokens.withOpacity(DesignTokens.tones.textFaint, 0.3)
        }
        RowLayout {
            id: row
            anchors { left: parent.left; right: parent.right; verticalCenter: parent.verticalCenter; margins: Ui.dp(14) }
            spacing: Ui.dp(12)
            Rectangle {
                implicitWidth: Ui.dp(40)
                implicitHeight: Ui.dp(40)
                radius: width / 2
                color: DesignTokens.withOpacity(button.active ? button.tint : DesignTokens.tones.textFaint, 0.14)
                MaterialIcon { anchors.centerIn: parent; name: button.icon; size: 22; color: button.shown }
            }
            ColumnLayout {
                Layout.fillWidth: true
                spacing: Ui.dp(2)
                Text {
                    text: button.label
                    textFormat: Text.PlainText
                    color: button.shown
                    font.pixelSize: Ui.sp(15)
                    font.bold: true
                }
                Text {
                    Layout.fillWidth: true
                    text: button.subtitle
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    color: AppColor.themeSecondaryTextColor
                    font.pixelSize: Ui.sp(12)
                }
            }
        }
    }
}
