import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Queyan.Design
import Queyan.Widgets

// A settings card with one switch: the icon box, the bold title over the
// subtitle, and the switch showing `checked`.
//   SettingsSwitchRow { title: "…"; subtitle: "…"; icon: "…"; checked: c.isX; onToggled: c.toggleX() }
// The switch never sets the value: a click only reports `toggled`, and the
// switch then shows `checked` again, so the owner decides what it shows.
// `below` holds what a tile shows in the same card under the row.
SettingsCardWidget {
    id: row

    property string title
    property string subtitle
    property string icon
    property bool checked
    property alias below: belowHolder.data

    signal toggled()

    function report() {
        row.toggled()
        // A click broke the binding; whatever the owner did, show its value.
        toggle.checked = Qt.binding(() => row.checked)
    }

    objectName: "settingsSwitchRow"

    Column {
        width: parent.width

        SettingsRowHeader {
            width: parent.width
            icon: row.icon
            title: row.title
            subtitle: row.subtitle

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
        Column {
            id: belowHolder
            width: parent.width
        }
    }
}
