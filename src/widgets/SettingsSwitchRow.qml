import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Queyan.Design
import Queyan.Widgets

// A settings card with one switch: the icon box, the bold title over the
// subtitle, and the switch showing `checked`.
//   SettingsSwitchRow { title: "…"; subtitle: "…"; icon: "…"; checked: c.isX; onToggled: c.toggleX() }
// The switch never sets the value: a click only reports `toggled`, and the
// switch then shows `checked` again, so the owner decides what it shows.
SettingsCardWidget {
    id: row

    property string title
    property string subtitle
    property string icon
    property bool checked

    signal toggled()

    function report() {
        row.toggled()
        // A click broke the binding; whatever the owner did, show its value.
        toggle.checked = Qt.binding(() => row.checked)
    }

    objectName: "settingsSwitchRow"

    RowLayout {
        width: parent.width
        spacing: Ui.dp(12)

        SettingsIconBox {
            icon: row.icon
        }
        Column {
            Layout.fillWidth: true
            spacing: Ui.dp(2)

            Text {
                objectName: "settingsSwitchTitle"
                width: parent.width
                text: row.title
                textFormat: Text.PlainText
                color: AppColor.themeTextColor
                font.bold: true
                font.pixelSize: Ui.sp(16)
                wrapMode: Text.Wrap
            }
            Text {
                objectName: "settingsSwitchSubtitle"
                width: parent.width
                text: row.subtitle
                textFormat: Text.PlainText
                color: AppColor.themeSecondaryTextColor
                font.pixelSize: Ui.sp(13)
                wrapMode: Text.Wrap
                visible: text.length > 0
            }
        }
        Switch {
            id: toggle
            objectName: "settingsSwitch"
            checked: row.checked
            Material.accent: DesignTokens.primary
            Accessible.name: row.title
            onToggled: row.report()
            Keys.onReturnPressed: row.report()
            Keys.onEnterPressed: row.report()

            FocusRing { cornerRadius: parent.height / 2 }
        }
    }
}
