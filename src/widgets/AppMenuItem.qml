import QtQuick
import QtQuick.Controls
import Queyan.Design
import Queyan.Widgets

// A row of AppMenu: an optional icon and the text, red for a deletion; the
// row under the keyboard or the mouse is tinted.
MenuItem {
    id: item

    property string iconName
    property bool danger: false

    readonly property color tone: danger ? DesignTokens.textOn(FixedColors.red56, ThemeService.isDarkMode)
                                         : AppColor.themeTextColor

    implicitHeight: Ui.dp(40)
    leftPadding: Ui.dp(12)
    rightPadding: Ui.dp(12)
    contentItem: Row {
        spacing: Ui.dp(10)
        MaterialIcon {
            anchors.verticalCenter: parent.verticalCenter
            visible: item.iconName !== ""
            name: item.iconName
            size: 18
            color: item.tone
        }
        Text {
            anchors.verticalCenter: parent.verticalCenter
            text: item.text
            textFormat: Text.PlainText
            color: item.tone
            font.pixelSize: Ui.sp(14)
        }
    }
    background: Rectangle {
        radius: Ui.dp(8)
        color: item.highlighted ? DesignTokens.withOpacity(DesignTokens.primary, 0.14) : "transparent"
        border.width: item.visualFocus ? 2 : 0
        border.color: DesignTokens.themeColor
    }
}
