import QtQuick
import QtQuick.Layouts
import Queyan.Design
import Queyan.Widgets

// A bar of the settings page: an icon, the label, and at the right end a
// chevron or what `trailing` holds. Tappable as a whole.
Rectangle {
    id: row

    required property string icon
    required property string label
    property color iconColor: AppColor.themeSecondaryTextColor
    default property alias trailing: trailingSlot.data
    property bool chevron: true
    property bool tappable: true

    readonly property bool dark: ThemeService.isDarkMode

    signal tapped()

    implicitHeight: Ui.dp(56)
    radius: Ui.dp(14)
    color: AppColor.themeCardColor
    border.width: 1
    border.color: AppColor.themeBorderColor

    RowLayout {
        anchors { fill: parent; leftMargin: Ui.dp(16); rightMargin: Ui.dp(12) }
        spacing: Ui.dp(12)
        MaterialIcon {
            name: row.icon
            size: 22
            color: row.iconColor
        }
        Text {
            objectName: row.objectName + "Label"
            Layout.fillWidth: true
            text: row.label
            textFormat: Text.PlainText
            elide: Text.ElideRight
            color: AppColor.themeTextColor
            font.pixelSize: Ui.sp(15)
        }
        Row {
            id: trailingSlot
            spacing: Ui.dp(8)
        }
        MaterialIcon {
            visible: row.chevron
            name: "chevron_right"
            size: 22
            color: AppColor.themeSecondaryTextColor
        }
    }

    TapArea {
        objectName: row.objectName + "Tap"
        anchors.fill: parent
        enabled: row.tappable
        ringRadius: row.radius
        Accessible.name: row.label
        onTapped: row.tapped()
    }
}
