import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Queyan.Framework
import Queyan.Design
import Queyan.Widgets
import Queyan.SwitchLanguage

// English or Simplified Chinese for the program's own texts. Light grey and
// white in both themes.
Page {
    id: page

    readonly property LanguageController controller: Registry.find("LanguageController")

    objectName: "languagePage"
    Material.theme: Material.Light
    Material.accent: "#6849DD"
    background: Rectangle { color: "#F7F7F7" }

    header: UnifiedAppBar {
        title: page.controller ? page.controller.title : ""
    }

    ColumnLayout {
        anchors.top: parent.top
        anchors.topMargin: Ui.dp(16)
        anchors.horizontalCenter: parent.horizontalCenter
        width: Math.min(parent.width - Ui.dp(32), Ui.dp(1000))
        spacing: Ui.dp(12)

        Repeater {
            // LanguageType: 1 English, 0 Chinese.
            model: [{label: "English", value: 1, name: "En"}, {label: "简体中文", value: 0, name: "Cn"}]

            Rectangle {
                id: row

                required property var modelData
                readonly property bool selected: page.controller && page.controller.selectedLanguage === modelData.value

                objectName: "languageRow" + modelData.name
                Layout.fillWidth: true
                Layout.preferredHeight: Ui.dp(50)
                radius: Ui.dp(8)
                color: "white"

                RadioButton {
                    objectName: "languageRadio" + row.modelData.name
                    anchors.verticalCenter: parent.verticalCenter
                    anchors.left: parent.left
                    anchors.leftMargin: Ui.dp(8)
                    // Shows the controller's choice; the row takes the taps.
                    checkable: false
                    checked: row.selected
                    text: row.modelData.label
                    font.pixelSize: Ui.sp(16)
                }
                MouseArea {
                    anchors.fill: parent
                    cursorShape: Qt.PointingHandCursor
                    onClicked: page.controller.changeLanguage(row.modelData.value)
                }
            }
        }
    }
}
