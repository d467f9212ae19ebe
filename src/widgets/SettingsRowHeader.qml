import QtQuick
import QtQuick.Layouts
import Queyan.Design
import Queyan.Widgets

// The head of a settings row: the icon box and the bold title over the
// subtitle, and `trailing` at the right (a switch, a button).
RowLayout {
    id: header

    property string icon
    property string title
    property string subtitle
    default property alias trailing: trailingHolder.data

    spacing: Ui.dp(12)

    SettingsIconBox {
        icon: header.icon
    }
    Column {
        Layout.fillWidth: true
        spacing: Ui.dp(2)

        Text {
            objectName: "settingsRowTitle"
            width: parent.width
            text: header.title
            textFormat: Text.PlainText
            color: AppColor.themeTextColor
            font.bold: true
            font.pixelSize: Ui.sp(16)
            wrapMode: Text.Wrap
        }
        Text {
            objectName: "settingsRowSubtitle"
            width: parent.width
            visible: text.length > 0
            text: header.subtitle
            textFormat: Text.PlainText
            color: AppColor.themeSecondaryTextColor
            font.pixelSize: Ui.sp(13)
            wrapMode: Text.Wrap
        }
    }
    Item {
        id: trailingHolder
        implicitWidth: childrenRect.width
        implicitHeight: childrenRect.height
        visible: children.length > 0
    }
}
