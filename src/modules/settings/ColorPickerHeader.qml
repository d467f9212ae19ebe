import QtQuick
import QtQuick.Layouts
import Queyan.Framework
import Queyan.Design
import Queyan.Widgets

// The head of the colour sheet and the colour picker: the icon box, the
// title and, at the right, the close button, which closes without a result.
RowLayout {
    id: header

    property string icon
    property string title
    property string closeObjectName: "colorPickerClose"

    spacing: Ui.dp(12)

    SettingsIconBox {
        icon: header.icon
    }
    Text {
        Layout.fillWidth: true
        text: header.title
        textFormat: Text.PlainText
        color: AppColor.themeTextColor
        font.bold: true
        font.pixelSize: Ui.sp(18)
        elide: Text.ElideRight
    }
    TapArea {
        objectName: header.closeObjectName
        implicitWidth: Ui.dp(36)
        implicitHeight: Ui.dp(36)
        ringRadius: width / 2
        Accessible.name: "关闭"
        onTapped: Navigator.back()

        Rectangle {
            anchors.fill: parent
            radius: width / 2
            color: parent.containsMouse ? DesignTokens.withOpacity(AppColor.themeTextColor, 0.08) : "transparent"
        }
        MaterialIcon {
            anchors.centerIn: parent
            name: "close"
            size: 22
            color: AppColor.themeSecondaryTextColor
        }
    }
}
