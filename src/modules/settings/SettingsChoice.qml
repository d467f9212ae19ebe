import QtQuick
import Queyan.Design
import Queyan.Widgets

// One choice of a settings tile's row (words per group, text scale, the
// alphabet's chips): filled with the primary colour while it is the current
// one, with its label in white and bold; otherwise the card's own colour with
// a thin border and grey text. The owner sets `selected`; a tap only reports.
TapArea {
    id: choice

    property bool selected
    property string label
    // A second, smaller line under the label (the scale's percentage).
    property string detail
    property real labelSize: 15

    readonly property bool dark: ThemeService.isDarkMode
    // White text needs 4.5:1 on the fill.
    readonly property color fill: DesignTokens.readable(DesignTokens.primary, "white", 4.5)

    implicitWidth: Math.max(Ui.dp(56), lines.implicitWidth + Ui.dp(24))
    implicitHeight: lines.implicitHeight + Ui.dp(20)
    ringRadius: Ui.dp(12)
    Accessible.role: Accessible.RadioButton
    Accessible.name: label
    Accessible.checked: selected

    Rectangle {
        anchors.fill: parent
        radius: Ui.dp(12)
        color: choice.selected ? "transparent" : DesignTokens.withOpacity(DesignTokens.primary, choice.dark ? 0.12 : 0.06)
        border.width: choice.selected ? 0 : 1
        border.color: DesignTokens.getThemeBorderColor(choice.dark)
        Behavior on color {
            ColorAnimation { duration: 200 }
        }
    }
    GradientCard {
        objectName: "settingsChoiceFill"
        anchors.fill: parent
        radius: Ui.dp(12)
        opacity: choice.selected ? 1 : 0
        startColor: choice.fill
        endColor: Qt.darker(choice.fill, 1.15)
        Behavior on opacity {
            NumberAnimation { duration: 200 }
        }
    }
    Column {
        id: lines
        anchors.centerIn: parent
        spacing: Ui.dp(2)

        Text {
            objectName: "settingsChoiceLabel"
            anchors.horizontalCenter: parent.horizontalCenter
            text: choice.label
            textFormat: Text.PlainText
            color: choice.selected ? "white" : AppColor.themeSecondaryTextColor
            font.bold: choice.selected
            font.pixelSize: Ui.sp(choice.labelSize)
        }
        Text {
            anchors.horizontalCenter: parent.horizontalCenter
            visible: choice.detail.length > 0
            text: choice.detail
            textFormat: Text.PlainText
            color: choice.selected ? "white" : AppColor.themeSecondaryTextColor
            font.pixelSize: Ui.sp(11)
        }
    }
}
