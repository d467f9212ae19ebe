import QtQuick
import Queyan.Framework
import Queyan.Design
import Queyan.Widgets
import Queyan.Global

// The morphology of the dictionary's entry on screen, once its analysis has
// arrived; nothing before.
Rectangle {
    id: panel

    signal wordTap(string word)

    readonly property var controller: Registry.find("DictionaryController")
    readonly property var lines: controller && controller.hasMorphologyAnalysis ? controller.morphologyLines : []
    readonly property bool dark: ThemeService.isDarkMode

    objectName: "morphologyAnalysisWidget"
    visible: lines.length > 0
    implicitHeight: visible ? column.implicitHeight + Ui.dp(32) : 0
    radius: Ui.dp(16)
    color: dark ? "#2A2A3E" : "white"
    border.width: 1
    border.color: dark ? "#3A3A50" : "#ECECF2"

    Column {
        id: column
        x: Ui.dp(16)
        y: Ui.dp(16)
        width: parent.width - Ui.dp(32)
        spacing: Ui.dp(4)
        Row {
            spacing: Ui.dp(8)
            MaterialIcon { name: "science"; size: 20; color: ThemeService.primaryColor }
            Text {
                text: "形态学分析"
                font.pixelSize: Ui.sp(16)
                font.weight: Font.DemiBold
                color: panel.dark ? "#ECEFF1" : "#2D3436"
            }
        }
        Repeater {
            model: panel.lines
            TextEdit {
                required property string modelData
                width: column.width
                readOnly: true
                selectByMouse: true
                wrapMode: TextEdit.Wrap
                text: modelData
                color: panel.dark ? "#ECEFF1" : "#2D3436"
                font.pixelSize: Ui.sp(13)
            }
        }
    }
}
