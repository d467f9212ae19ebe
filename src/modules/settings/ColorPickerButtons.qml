import QtQuick
import QtQuick.Layouts
import Queyan.Framework
import Queyan.Design
import Queyan.Widgets

// The two buttons under the colour sheet and the colour picker: "取消"
// (outlined, a third of the row) closes without a result; the answer (two
// thirds) is filled with `fill`, its label in white where white reads on it.
RowLayout {
    id: buttons

    property string answer
    property color fill: DesignTokens.primary
    property string cancelObjectName: "colorPickerCancel"
    property string answerObjectName: "colorPickerConfirm"
    readonly property alias cancelButton: cancel
    readonly property alias answerButton: confirm

    signal answered()

    spacing: Ui.dp(12)

    TapArea {
        id: cancel
        objectName: buttons.cancelObjectName
        Layout.fillWidth: true
        Layout.preferredWidth: 1
        implicitHeight: Ui.dp(46)
        ringRadius: Ui.dp(12)
        KeyNavigation.right: confirm
        onTapped: Navigator.back()

        Rectangle {
            anchors.fill: parent
            radius: Ui.dp(12)
            color: cancel.containsMouse ? DesignTokens.withOpacity(AppColor.themeTextColor, 0.06) : "transparent"
            border.width: 1
            border.color: DesignTokens.tones.choiceRing
        }
        Text {
            anchors.centerIn: parent
            text: "取消"
            color: AppColor.themeTextColor
            font.pixelSize: Ui.sp(15)
        }
    }
    TapArea {
        id: confirm
        objectName: buttons.answerObjectName
        Layout.fillWidth: true
        Layout.preferredWidth: 2
        implicitHeight: Ui.dp(46)
        ringRadius: Ui.dp(12)
        KeyNavigation.left: cancel
        onTapped: buttons.answered()

        Rectangle {
            anchors.fill: parent
            radius: Ui.dp(12)
            color: buttons.fill
        }
        Text {
            anchors.centerIn: parent
            text: buttons.answer
            color: DesignTokens.readable("white", buttons.fill, 4.5)
            font.bold: true
            font.pixelSize: Ui.sp(15)
        }
    }
}
