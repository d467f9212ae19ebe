import QtQuick
import QtQuick.Controls.Material
import QtQuick.Layouts
import Queyan.Framework
import Queyan.Design
import Queyan.Widgets

// A wrong answer: what the learner wrote, struck through, and the right
// text with its meaning, taken when the sheet opened. Closes with "retry"
// ("重新填写") or "next" ("下一题"); dragged down or tapped outside, with
// nothing.
Item {
    id: sheet

    property string answer
    property string text
    property string translation

    readonly property bool dark: ThemeService.isDarkMode
    readonly property color red: DesignTokens.readable(Material.color(Material.Red), AppColor.themeCardColor, 4.5)
    readonly property color green: DesignTokens.readable(Material.color(Material.Green), AppColor.themeCardColor, 4.5)

    objectName: "errorAnswerSheet"
    implicitHeight: column.implicitHeight + Ui.dp(40)

    component SheetButton: TapArea {
        id: button
        property string label
        property string icon
        property bool filled: false
        Layout.fillWidth: true
        Layout.preferredWidth: 1
        implicitHeight: Ui.dp(48)
        ringRadius: Ui.dp(12)
        Rectangle {
            anchors.fill: parent
            radius: Ui.dp(12)
            color: button.filled ? DesignTokens.primary : "transparent"
            border.width: button.filled ? 0 : Ui.dp(1.5)
            border.color: DesignTokens.primary
        }
        Row {
            anchors.centerIn: parent
            spacing: Ui.dp(6)
            MaterialIcon {
                anchors.verticalCenter: parent.verticalCenter
                name: button.icon
                size: 20
                color: button.filled ? "white" : DesignTokens.textOn(DesignTokens.primary, sheet.dark)
            }
            Text {
                anchors.verticalCenter: parent.verticalCenter
                text: button.label
                textFormat: Text.PlainText
                color: button.filled ? "white" : DesignTokens.textOn(DesignTokens.primary, sheet.dark)
                font.pixelSize: Ui.sp(15)
                font.bold: true
            }
        }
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
                color: DesignTokens.withOpacity(sheet.red, sheet.dark ? 0.25 : 0.12)
                MaterialIcon { anchors.centerIn: parent; name: "close"; size: 22; color: sheet.red }
            }
            Text {
                text: "回答错误"
                textFormat: Text.PlainText
                color: sheet.red
                font.pixelSize: Ui.sp(20)
                font.bold: true
            }
        }

        Rectangle {
            Layout.fillWidth: true
            implicitHeight: answerColumn.implicitHeight + Ui.dp(28)
            radius: Ui.dp(14)
            color: DesignTokens.tones.optionFill
            border.width: 1
            border.color: AppColor.themeBorderColor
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
                    objectName: "errorAnswerGiven"
                    Layout.fillWidth: true
                    text: sheet.answer
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    color: sheet.red
                    font.pixelSize: Ui.sp(18)
                    font.strikeout: true
                }
            }
        }

        Rectangle {
            Layout.fillWidth: true
            implicitHeight: rightColumn.implicitHeight + Ui.dp(28)
            radius: Ui.dp(14)
            color: DesignTokens.tones.successFill
            border.width: 1
            border.color: DesignTokens.tones.successBorder
            ColumnLayout {
                id: rightColumn
                anchors { left: parent.left; right: parent.right; top: parent.top; margins: Ui.dp(14) }
                spacing: Ui.dp(6)
                Text {
                    text: "正确答案"
                    textFormat: Text.PlainText
                    color: AppColor.themeSecondaryTextColor
                    font.pixelSize: Ui.sp(13)
                }
                Text {
                    objectName: "errorAnswerRight"
                    Layout.fillWidth: true
                    horizontalAlignment: Text.AlignHCenter
                    text: sheet.text
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    color: DesignTokens.readable(sheet.green, DesignTokens.tones.successFill, 4.5)
                    font.pixelSize: Ui.sp(24)
                    font.bold: true
                }
                Text {
                    objectName: "errorAnswerTranslation"
                    Layout.fillWidth: true
                    horizontalAlignment: Text.AlignHCenter
                    visible: sheet.translation !== ""
                    text: "翻译: " + sheet.translation
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    color: AppColor.themeTextColor
                    font.pixelSize: Ui.sp(14)
                }
            }
        }

        RowLayout {
            Layout.fillWidth: true
            Layout.topMargin: Ui.dp(4)
            spacing: Ui.dp(12)
            SheetButton {
                objectName: "errorAnswerRetry"
                label: "重新填写"
                icon: "refresh"
                onTapped: Navigator.back("retry")
            }
            SheetButton {
                objectName: "errorAnswerNext"
                label: "下一题"
                icon: "arrow_forward"
                filled: true
                focus: true
                onTapped: Navigator.back("next")
            }
        }
    }
}
