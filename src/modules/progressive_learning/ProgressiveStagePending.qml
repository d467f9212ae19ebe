import QtQuick
import QtQuick.Layouts
import Queyan.Design
import Queyan.Widgets
import Queyan.ProgressiveLearning

// The slot of a stage whose view is not built yet: its name and a way past
// each word, so a session still runs to its end.
Item {
    id: pending

    required property ProgressiveLearningController controller

    objectName: "stagePending"

    ColumnLayout {
        anchors.centerIn: parent
        width: Math.min(parent.width - Ui.dp(48), Ui.dp(360))
        spacing: Ui.dp(16)
        MaterialIcon {
            Layout.alignment: Qt.AlignHCenter
            name: pending.controller.stageInfo.icon
            size: 48
            color: DesignTokens.iconOn(DesignTokens.primary, ThemeService.isDarkMode)
        }
        Text {
            Layout.fillWidth: true
            horizontalAlignment: Text.AlignHCenter
            text: pending.controller.stageInfo.title + "即将推出"
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            color: AppColor.themeTextColor
            font.pixelSize: Ui.sp(16)
        }
        DialogButton {
            objectName: "stagePendingSkip"
            Layout.alignment: Qt.AlignHCenter
            text: "跳过"
            filled: true
            onTapped: pending.controller.skipCurrentWord()
        }
    }
}
