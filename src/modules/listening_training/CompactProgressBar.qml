import QtQuick
import QtQuick.Layouts
import Queyan.Design
import Queyan.Widgets
import Queyan.ListeningTraining

// The session's book, accuracy and position (never past the last question,
// so the summary shows N/N behind it) over a thin progress bar.
Rectangle {
    id: bar

    required property ListeningTrainingController controller
    property bool dark: ThemeService.isDarkMode

    readonly property var session: controller.currentSession
    readonly property int total: controller.view.totalQuestions

    objectName: "compactProgressBar"
    implicitHeight: column.implicitHeight + Ui.dp(24)
    radius: Ui.dp(14)
    color: AppColor.themeCardColor
    border.width: 1
    border.color: DesignTokens.getThemeBorderColor(bar.dark)

    ColumnLayout {
        id: column
        anchors { left: parent.left; right: parent.right; top: parent.top; margins: Ui.dp(12) }
        spacing: Ui.dp(10)

        RowLayout {
            Layout.fillWidth: true
            spacing: Ui.dp(6)
            MaterialIcon { name: "menu_book"; size: 18; color: DesignTokens.iconOn(DesignTokens.primary, bar.dark) }
            Text {
                objectName: "listeningBookTitleBar"
                Layout.fillWidth: true
                text: bar.session ? bar.session.wordbookTitle : "未知词书"
                textFormat: Text.PlainText
                color: AppColor.themeTextColor
                font.pixelSize: Ui.sp(14)
                elide: Text.ElideRight
                maximumLineCount: 1
            }
            MaterialIcon { name: "check_circle"; size: 16; color: DesignTokens.iconOn(DesignTokens.primary, bar.dark) }
            Text {
                objectName: "listeningAccuracy"
                text: Math.round(bar.controller.view.currentAccuracy * 100) + "%"
                textFormat: Text.PlainText
                color: AppColor.themeSecondaryTextColor
                font.pixelSize: Ui.sp(13)
            }
            Text {
                objectName: "listeningCounter"
                Layout.leftMargin: Ui.dp(6)
                text: Math.min(bar.controller.view.currentQuestionNumber, bar.total) + "/" + bar.total
                textFormat: Text.PlainText
                color: AppColor.themeTextColor
                font.pixelSize: Ui.sp(14)
                font.bold: true
            }
        }

        Rectangle {
            Layout.fillWidth: true
            implicitHeight: Ui.dp(6)
            radius: height / 2
            color: DesignTokens.withOpacity(DesignTokens.primary, 0.12)
            Rectangle {
                objectName: "listeningProgressFill"
                readonly property real value: Math.max(0, Math.min(1, bar.controller.view.currentProgress))
                width: parent.width * value
                height: parent.height
                radius: height / 2
                color: DesignTokens.primary
            }
        }
    }
}
