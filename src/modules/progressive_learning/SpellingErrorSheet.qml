import QtQuick
import QtQuick.Layouts
import Queyan.Framework
import Queyan.Design
import Queyan.Widgets
import Queyan.Domain.Dictionary
import Queyan.ProgressiveLearning

// The sheet of a wrong spelling: the answer struck through, the right
// spelling (tappable), and "再次拼写" or "下一个" (Enter) as its result.
// Dragged down, closed outside or by Esc, it returns nothing and the answer stays.
Item {
    id: sheet

    property string answer
    property string word

    readonly property bool dark: ThemeService.isDarkMode
    readonly property color red: DesignTokens.readable(FixedColors.red52, AppColor.themeCardColor, 4.5)
    readonly property color green: FixedColors.green57

    objectName: "spellingErrorSheet"
    implicitHeight: column.implicitHeight + Ui.dp(40)

    ConfirmKey {
        enabled: sheet.visible
        onConfirmed: Navigator.back("next")
    }

    ColumnLayout {
        id: column
        anchors { left: parent.left; right: parent.right; top: parent.top; margins: Ui.dp(20) }
        spacing: Ui.dp(16)

        RowLayout {
            Layout.alignment: Qt.AlignHCenter
            spacing: Ui.dp(10)
            Rectangle {
                implicitWidth: Ui.dp(36)
                implicitHeight: Ui.dp(36)
                radius: width / 2
                color: DesignTokens.withOpacity(FixedColors.red52, sheet.dark ? 0.25 : 0.12)
                MaterialIcon { anchors.centerIn: parent; name: "close"; size: 22; color: sheet.red }
            }
            Text {
                text: "拼写错误"
                textFormat: Text.PlainText
                color: AppColor.themeTextColor
                font.pixelSize: Ui.sp(20)
                font.bold: true
            }
        }

        Rectangle {
            Layout.fillWidth: true
            implicitHeight: answerColumn.implicitHeight + Ui.dp(28)
            radius: Ui.dp(14)
            color: DesignTokens.withOpacity(FixedColors.red52, sheet.dark ? 0.14 : 0.06)
            border.width: 1
            border.color: DesignTokens.withOpacity(FixedColors.red52, 0.3)
            ColumnLayout {
                id: answerColumn
                anchors { left: parent.left; right: parent.right; top: parent.top; margins: Ui.dp(14) }
                spacing: Ui.dp(6)
                Text {
                    text: "您的答案"
                    textFormat: Text.PlainText
                    color: AppColor.themeSecondaryTextColor
                    font.pixelSize: Ui.sp(13)
                }
                Text {
                    objectName: "spellingWrongAnswer"
                    Layout.fillWidth: true
                    horizontalAlignment: Text.AlignHCenter
                    // Spaces are kept as typed, so an answer of spaces shows as such.
                    text: sheet.answer === "" ? "（未完成）" : sheet.answer
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    color: sheet.red
                    font.pixelSize: Ui.sp(20)
                    font.bold: true
                    font.strikeout: sheet.answer !== ""
                }
            }
        }

        Rectangle {
            Layout.fillWidth: true
            implicitHeight: rightColumn.implicitHeight + Ui.dp(28)
            radius: Ui.dp(14)
            color: DesignTokens.withOpacity(sheet.green, sheet.dark ? 0.16 : 0.08)
            border.width: 1
            border.color: DesignTokens.withOpacity(sheet.green, 0.35)
            ColumnLayout {
                id: rightColumn
                anchors { left: parent.left; right: parent.right; top: parent.top; margins: Ui.dp(14) }
                spacing: Ui.dp(6)
                Text {
                    text: "正确拼写"
                    textFormat: Text.PlainText
                    color: AppColor.themeSecondaryTextColor
                    font.pixelSize: Ui.sp(13)
                }
                ClickableWord {
                    objectName: "spellingRightWord"
                    Layout.fillWidth: true
                    word: sheet.word
                    isRuzezon: true
                    textAlign: Text.AlignHCenter
                    font.pixelSize: Ui.sp(22)
                    font.bold: true
                    onTap: word => WordQueryBottomSheetManager.openWordQueryBottomSheet(word)
                }
            }
        }

        RowLayout {
            Layout.fillWidth: true
            Layout.topMargin: Ui.dp(4)
            spacing: Ui.dp(12)
            ProgressiveActionButton {
                objectName: "spellingRetry"
                Layout.fillWidth: true
                text: "再次拼写"
                icon: "refresh"
                onTapped: Navigator.back("retry")
            }
            ProgressiveActionButton {
                objectName: "spellingNext"
                Layout.fillWidth: true
                text: "下一个"
                icon: "arrow_forward"
                filled: true
                onTapped: Navigator.back("next")
            }
        }
    }
}
