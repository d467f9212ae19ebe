import QtQuick
import Queyan.Design
import Queyan.Widgets

// One coloured fact of a custom word book: the icon and the label in the
// chip's colour on a light tint of it, as narrow as its content.
Item {
    id: chip

    property string icon
    property string label
    property color color: DesignTokens.primary
    property bool isTablet: false

    // The fact's colour made readable on the card of either theme.
    readonly property color tone: DesignTokens.textOn(chip.color, ThemeService.isDarkMode)

    implicitWidth: row.implicitWidth + Ui.dp(isTablet ? 20 : 16)
    implicitHeight: row.implicitHeight + Ui.dp(isTablet ? 10 : 8)

    Rectangle {
        anchors.fill: parent
        radius: height / 2
        color: DesignTokens.withOpacity(chip.color, 0.1)
        border.width: 1
        border.color: DesignTokens.withOpacity(chip.color, 0.4)
    }
    Row {
        id: row
        anchors.centerIn: parent
        spacing: Ui.dp(4)
        MaterialIcon {
            objectName: "chipIcon"
            anchors.verticalCenter: parent.verticalCenter
            name: chip.icon
            size: chip.isTablet ? 16 : 14
            color: chip.tone
        }
        Text {
            objectName: "chipLabel"
            anchors.verticalCenter: parent.verticalCenter
            text: chip.label
            textFormat: Text.PlainText
            color: chip.tone
            font.pixelSize: Ui.sp(chip.isTablet ? 13 : 12)
            font.weight: Font.Medium
        }
    }
}
