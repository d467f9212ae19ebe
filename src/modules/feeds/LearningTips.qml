pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Queyan.Design
import Queyan.Widgets

// The learning tips card: a header, then one row per tip.
CardFrame {
    id: root
    objectName: "learningTips"

    // LearningTipData values.
    property var tips: []

    spacing: Ui.dp(16)

    RowLayout {
        width: parent.width
        spacing: Ui.dp(12)

        Rectangle {
            implicitWidth: Ui.dp(40)
            implicitHeight: Ui.dp(40)
            radius: Ui.dp(12)
            color: DesignTokens.withOpacity(ThemeService.primaryColor, 0.15)

            MaterialIcon {
                anchors.centerIn: parent
                name: "lightbulb"
                size: 22
                color: ThemeService.primaryColor
            }
        }

        ColumnLayout {
            Layout.fillWidth: true
            spacing: Ui.dp(2)

            Text {
                Layout.fillWidth: true
                text: "学习小贴士"
                color: AppColor.themeTextColor
                font.pixelSize: Ui.sp(18)
                font.weight: Font.Bold
            }
            Text {
                Layout.fillWidth: true
                text: "今日推荐"
                color: AppColor.themeSecondaryTextColor
                font.pixelSize: Ui.sp(13)
            }
        }
    }

    Repeater {
        model: root.tips

        RowLayout {
            id: row
            objectName: "learningTipRow"
            required property var modelData
            width: parent ? parent.width : 0
            spacing: Ui.dp(12)

            Rectangle {
                Layout.alignment: Qt.AlignTop
                implicitWidth: Ui.dp(36)
                implicitHeight: Ui.dp(36)
                radius: Ui.dp(10)
                color: DesignTokens.withOpacity(ThemeService.primaryColor, 0.1)

                MaterialIcon {
                    anchors.centerIn: parent
                    name: row.modelData.icon
                    size: 20
                    color: ThemeService.primaryColor
                }
            }

            ColumnLayout {
                Layout.fillWidth: true
                spacing: Ui.dp(4)

                Text {
                    Layout.fillWidth: true
                    text: row.modelData.title
                    color: AppColor.themeTextColor
                    font.pixelSize: Ui.sp(15)
                    font.weight: Font.DemiBold
                    wrapMode: Text.Wrap
                }
                Text {
                    Layout.fillWidth: true
                    text: row.modelData.content
                    color: AppColor.themeSecondaryTextColor
                    font.pixelSize: Ui.sp(13)
                    lineHeight: 1.3
                    wrapMode: Text.Wrap
                }
            }
        }
    }
}
