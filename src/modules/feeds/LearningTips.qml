pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Queyan.Design
import Queyan.Widgets
import Queyan.Feeds

// The learning tips card: a frosted panel with its header, then one row per
// tip; it takes the height of its rows and scrolls with the page.
FrostedGlass {
    id: root
    objectName: "learningTips"

    // LearningTipData values, in order.
    property list<learningTipData> tips

    radius: Ui.dp(24)
    padding: Ui.dp(20)
    shadowColor: DesignTokens.withOpacity(DesignTokens.tones.shadow, dark ? 0.25 : 0.12)
    shadowBlur: Ui.dp(16)
    shadowOffsetY: Ui.dp(6)

    Column {
        width: parent.width
        spacing: Ui.dp(16)

        RowLayout {
            width: parent.width
            spacing: Ui.dp(12)

            Rectangle {
                implicitWidth: Ui.dp(40)
                implicitHeight: Ui.dp(40)
                radius: Ui.dp(12)
                color: DesignTokens.withOpacity(FixedColors.amber78, 0.15)
                MaterialIcon { anchors.centerIn: parent; name: "lightbulb"; size: 22; color: FixedColors.amber78 }
            }
            Text {
                textFormat: Text.PlainText
                Layout.fillWidth: true
                text: "学习小贴士"
                color: AppColor.themeTextColor
                font.pixelSize: Ui.sp(18)
                font.weight: Font.ExtraBold
            }
            Rectangle {
                implicitWidth: badge.implicitWidth + Ui.dp(16)
                implicitHeight: badge.implicitHeight + Ui.dp(6)
                radius: height / 2
                color: DesignTokens.tones.badgeFill
                Text {
                    textFormat: Text.PlainText
                    id: badge
                    anchors.centerIn: parent
                    text: "今日推荐"
                    color: AppColor.themeSecondaryTextColor
                    font.pixelSize: Ui.sp(11)
                    font.weight: Font.DemiBold
                }
            }
        }

        Column {
            width: parent.width
            spacing: Ui.dp(12)
            visible: root.tips.length > 0

            Repeater {
                model: root.tips
                LearningTipItem {
                    required property learningTipData modelData
                    required property int index
                    width: parent ? parent.width : 0
                    tip: modelData
                    tipIndex: index
                }
            }
        }
    }
}
