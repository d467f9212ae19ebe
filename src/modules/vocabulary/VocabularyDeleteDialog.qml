import QtQuick
import QtQuick.Layouts
import Queyan.Framework
import Queyan.Design
import Queyan.Widgets
import Queyan.Vocabulary

// Asks before a book leaves the learning plan. Closing it while the removal
// runs does not stop the removal.
Rectangle {
    id: dialog

    property string wordbookId
    property string title

    readonly property VocabularyController controller: Registry.find("VocabularyController")
    readonly property bool deleting: controller !== null && controller.isDeleting
    // Outlives the dialog, so an answer after closing touches nothing of it.
    readonly property var shown: ({ value: true })

    objectName: "vocabularyDeleteDialog"
    implicitWidth: Ui.dp(320)
    implicitHeight: column.implicitHeight + Ui.dp(48)
    radius: Ui.dp(20)
    color: AppColor.themeCardColor

    Component.onDestruction: shown.value = false

    function confirm() {
        if (!controller || deleting)
            return
        console.info("确认删除词书: " + wordbookId)
        const shown = dialog.shown
        controller.removeBook(wordbookId).then(removed => {
            if (removed && shown.value)
                Navigator.back()
        })
    }

    ColumnLayout {
        id: column
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.margins: Ui.dp(24)
        spacing: Ui.dp(14)

        Rectangle {
            Layout.alignment: Qt.AlignHCenter
            Layout.preferredWidth: Ui.dp(64)
            Layout.preferredHeight: Ui.dp(64)
            radius: width / 2
            color: DesignTokens.withOpacity(FixedColors.red56, 0.12)
            MaterialIcon { anchors.centerIn: parent; name: "delete"; size: 32; color: DesignTokens.tones.errorText }
        }
        Text {
            textFormat: Text.PlainText
            Layout.alignment: Qt.AlignHCenter
            text: "删除词书"
            color: AppColor.themeTextColor
            font.pixelSize: Ui.sp(18)
            font.bold: true
        }
        Text {
            textFormat: Text.PlainText
            objectName: "deleteQuestion"
            Layout.fillWidth: true
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            text: "确定要删除词书\"" + dialog.title + "\"吗？"
            color: AppColor.themeTextColor
            font.pixelSize: Ui.sp(15)
        }
        Text {
            textFormat: Text.PlainText
            Layout.fillWidth: true
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            text: "删除后无法恢复，并且会清空所有学习数据"
            color: DesignTokens.tones.errorText
            font.pixelSize: Ui.sp(13)
        }
        RowLayout {
            Layout.fillWidth: true
            Layout.topMargin: Ui.dp(6)
            spacing: Ui.dp(12)
            Rectangle {
                objectName: "deleteCancel"
                Layout.fillWidth: true
                Layout.preferredWidth: 1
                implicitHeight: Ui.dp(44)
                radius: Ui.dp(12)
                color: "transparent"
                border.width: Ui.dp(1.5)
                border.color: AppColor.themeBorderColor
                opacity: dialog.deleting ? 0.5 : 1
                Text { textFormat: Text.PlainText; anchors.centerIn: parent; text: "取消"; color: AppColor.themeTextColor; font.pixelSize: Ui.sp(15) }
                TapArea { anchors.fill: parent; enabled: !dialog.deleting; onTapped: Navigator.back() }
            }
            Rectangle {
                objectName: "deleteConfirm"
                Layout.fillWidth: true
                Layout.preferredWidth: 1
                implicitHeight: Ui.dp(44)
                radius: Ui.dp(12)
                gradient: Gradient {
                    orientation: Gradient.Horizontal
                    // Both ends deep enough for the white label.
                    GradientStop { position: 0; color: DesignTokens.readable(dialog.deleting ? FixedColors.grey77 : FixedColors.red57, "white", 4.5) }
                    GradientStop { position: 1; color: DesignTokens.readable(dialog.deleting ? FixedColors.grey65 : FixedColors.red47, "white", 4.5) }
                }
                Text {
                    textFormat: Text.PlainText
                    objectName: "deleteConfirmText"
                    anchors.centerIn: parent
                    text: dialog.deleting ? "删除中..." : "删除"
                    color: "white"
                    font.pixelSize: Ui.sp(15)
                    font.bold: true
                }
                TapArea { anchors.fill: parent; enabled: !dialog.deleting; onTapped: dialog.confirm() }
            }
        }
    }
}
