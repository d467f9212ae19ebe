import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Queyan.Design
import Queyan.Widgets
import Queyan.Settings

// The daily learning goal: a slider of 5 to 400 words in steps of 5; every
// step it reports, while dragging too, is shown and stored at once.
CardFrame {
    id: tile

    LearningGoalTileState { id: goal }

    objectName: "learningGoalTile"

    Column {
        width: parent.width
        spacing: Ui.dp(12)

        RowLayout {
            width: parent.width
            spacing: Ui.dp(12)

            Rectangle {
                implicitWidth: Ui.dp(40)
                implicitHeight: Ui.dp(40)
                radius: Ui.dp(12)
                color: DesignTokens.withOpacity(DesignTokens.primary, 0.12)
                MaterialIcon {
                    anchors.centerIn: parent
                    name: "flag"
                    size: 22
                    color: DesignTokens.iconOn(DesignTokens.primary, tile.dark)
                }
            }
            Text {
                Layout.fillWidth: true
                text: "每日学习目标"
                textFormat: Text.PlainText
                color: AppColor.themeTextColor
                font.bold: true
                font.pixelSize: Ui.sp(16)
            }
            Rectangle {
                implicitWidth: goalText.implicitWidth + Ui.dp(20)
                implicitHeight: goalText.implicitHeight + Ui.dp(10)
                radius: height / 2
                color: DesignTokens.withOpacity(DesignTokens.primary, 0.12)
                Text {
                    id: goalText
                    objectName: "learningGoalText"
                    anchors.centerIn: parent
                    text: goal.currentGoal + " 个/天"
                    textFormat: Text.PlainText
                    color: DesignTokens.primaryText
                    font.bold: true
                    font.pixelSize: Ui.sp(14)
                }
            }
        }
        Slider {
            id: slider
            objectName: "learningGoalSlider"
            width: parent.width
            from: 5
            to: goal.maxGoal
            stepSize: 5
            snapMode: Slider.SnapAlways
            value: Math.min(Math.max(goal.currentGoal, 5), goal.maxGoal)
            Material.accent: DesignTokens.primary
            Accessible.name: "每日学习目标"
            onMoved: goal.slide(value)

            ToolTip {
                parent: slider.handle
                visible: slider.pressed
                text: String(Math.round(slider.value))
            }
            FocusRing { cornerRadius: Ui.dp(8) }
        }
        RowLayout {
            width: parent.width

            Text {
                objectName: "learningGoalMin"
                Layout.fillWidth: true
                text: "5 个"
                textFormat: Text.PlainText
                color: AppColor.themeSecondaryTextColor
                font.pixelSize: Ui.sp(12)
            }
            Text {
                objectName: "learningGoalMax"
                text: goal.maxGoal + " 个"
                textFormat: Text.PlainText
                color: AppColor.themeSecondaryTextColor
                font.pixelSize: Ui.sp(12)
            }
        }
    }
}
