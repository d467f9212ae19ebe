import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Queyan.Framework
import Queyan.Design
import Queyan.Widgets
import Queyan.SwitchLanguage

// English or Simplified Chinese for the program's own texts: two rows, each a
// Tab stop that Enter or Space chooses. Light grey and white rows in the light
// theme; the dark theme's cards in the dark one, so the rows' texts read.
Page {
    id: page

    readonly property LanguageController controller: Registry.find("LanguageController")
    readonly property bool dark: ThemeService.isDarkMode
    readonly property color mark: DesignTokens.iconOn(FixedColors.violet43, dark)

    objectName: "languagePage"
    Material.theme: dark ? Material.Dark : Material.Light
    Material.accent: mark
    background: Rectangle { color: DesignTokens.tones.scaffold }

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
                color: AppColor.themeCardColor

                RadioButton {
                    objectName: "languageRadio" + row.modelData.name
                    anchors.verticalCenter: parent.verticalCenter
                    anchors.left: parent.left
                    anchors.leftMargin: Ui.dp(8)
                    // Shows the controller's choice; the row takes the taps and keys.
                    checkable: false
                    focusPolicy: Qt.NoFocus
                    checked: row.selected
                    text: row.modelData.label
                    font.pixelSize: Ui.sp(16)
                    Material.foreground: AppColor.themeTextColor
                }
                TapArea {
                    objectName: "languageRowTap" + row.modelData.name
                    anchors.fill: parent
                    ringRadius: row.radius
                    onTapped: page.controller.changeLanguage(row.modelData.value)
                }
            }
        }
    }
}
