import QtQuick
import QtQuick.Layouts
import Queyan.Design
import Queyan.Widgets

// A tappable row of the About page: an icon tile, a title over a subtitle
// and a trailing icon (the agreement rows, the filing card).
Item {
    id: row

    required property string icon
    required property string title
    required property string subtitle
    property string trailingIcon: "arrow_forward_ios"
    property color accent: DesignTokens.primary
    property bool boldTitle: false

    readonly property bool dark: ThemeService.isDarkMode

    signal tapped()

    implicitHeight: layout.implicitHeight + Ui.dp(16)

    RowLayout {
        id: layout
        anchors { left: parent.left; right: parent.right; verticalCenter: parent.verticalCenter }
        spacing: Ui.dp(12)

        Rectangle {
            implicitWidth: Ui.dp(40)
            implicitHeight: Ui.dp(40)
            radius: Ui.dp(12)
            color: DesignTokens.withOpacity(row.accent, row.dark ? 0.24 : 0.12)
            MaterialIcon {
                anchors.centerIn: parent
                name: row.icon
                size: 22
                color: DesignTokens.iconOn(row.accent, row.dark)
            }
        }
        ColumnLayout {
            Layout.fillWidth: true
            spacing: Ui.dp(2)
            Text {
                Layout.fillWidth: true
                text: row.title
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                color: AppColor.themeTextColor
                font.pixelSize: Ui.sp(15)
                font.bold: row.boldTitle
                font.weight: row.boldTitle ? Font.Bold : Font.Medium
            }
            Text {
                Layout.fillWidth: true
                text: row.subtitle
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                color: AppColor.themeSecondaryTextColor
                font.pixelSize: Ui.sp(12)
            }
        }
        MaterialIcon {
            name: row.trailingIcon
            size: 16
            color: AppColor.themeSecondaryTextColor
        }
    }

    TapArea {
        objectName: row.objectName + "Tap"
        anchors.fill: parent
        ringRadius: Ui.dp(12)
        Accessible.name: row.title
        onTapped: row.tapped()
    }
}
