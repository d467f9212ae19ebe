import QtQuick
import QtQuick.Layouts
import Queyan.Design
import Queyan.Widgets
import Queyan.ProgressiveLearning

// The wide layout's side column: the progress of the current group and the
// card of the stage.
ColumnLayout {
    id: side

    required property ProgressiveLearningController controller

    readonly property progressiveProgressView progress: controller.view.progress
    readonly property progressiveStageInfo info: controller.view.stageInfo
    readonly property bool dark: ThemeService.isDarkMode

    spacing: Ui.dp(16)

    component SideCard: Rectangle {
        default property alias content: inner.data
        Layout.fillWidth: true
        implicitHeight: inner.implicitHeight + Ui.dp(40)
        radius: Ui.dp(20)
        color: AppColor.themeCardColor
        border.width: 1
        border.color: AppColor.themeBorderColor
        ColumnLayout {
            id: inner
            anchors { left: parent.left; right: parent.right; top: parent.top; margins: Ui.dp(20) }
            spacing: Ui.dp(12)
        }
    }

    SideCard {
        objectName: "progressCard"
        visible: side.progress.hasGroup
        RowLayout {
            Layout.fillWidth: true
            Text {
                Layout.fillWidth: true
                text: "当前进度"
                textFormat: Text.PlainText
                color: AppColor.themeTextColor
                font.pixelSize: Ui.sp(16)
                font.bold: true
            }
            Text {
                objectName: "progressCount"
                text: side.progress.position + "/" + side.progress.total
                textFormat: Text.PlainText
                color: DesignTokens.primaryText
                font.pixelSize: Ui.sp(15)
                font.bold: true
            }
        }
        Rectangle {
            Layout.fillWidth: true
            Layout.preferredHeight: Ui.dp(8)
            radius: height / 2
            color: DesignTokens.withOpacity(DesignTokens.primary, 0.15)
            Rectangle {
                objectName: "progressBar"
                width: parent.width * side.progress.fraction
                height: parent.height
                radius: height / 2
                color: DesignTokens.primary
            }
        }
        Text {
            objectName: "progressGroup"
            text: "第" + side.progress.groupNumber + "组"
            textFormat: Text.PlainText
            color: AppColor.themeSecondaryTextColor
            font.pixelSize: Ui.sp(13)
        }
    }

    SideCard {
        objectName: "stageCard"
        RowLayout {
            Layout.fillWidth: true
            spacing: Ui.dp(12)
            Rectangle {
                Layout.preferredWidth: Ui.dp(40)
                Layout.preferredHeight: Ui.dp(40)
                Layout.alignment: Qt.AlignTop
                radius: Ui.dp(10)
                color: DesignTokens.withOpacity(DesignTokens.primary, 0.12)
                MaterialIcon { anchors.centerIn: parent; name: side.info.icon; size: 22; color: DesignTokens.iconOn(DesignTokens.primary, side.dark) }
            }
            ColumnLayout {
                Layout.fillWidth: true
                spacing: Ui.dp(4)
                Text {
                    objectName: "stageCardTitle"
                    Layout.fillWidth: true
                    text: side.info.title
                    textFormat: Text.PlainText
                    color: AppColor.themeTextColor
                    font.pixelSize: Ui.sp(16)
                    font.bold: true
                }
                Text {
                    Layout.fillWidth: true
                    text: side.info.description
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    color: AppColor.themeSecondaryTextColor
                    font.pixelSize: Ui.sp(13)
                }
            }
        }
    }
}
