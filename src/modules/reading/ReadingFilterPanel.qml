import QtQuick
import QtQuick.Controls
import Queyan.Design
import Queyan.Widgets

// A panel of filter chips under a title with a short accent bar. The chip
// whose value is `selected` is filled; tapping any chip, the selected one
// included, reports its value. Chips wrap onto further lines when narrow.
Rectangle {
    id: panel

    property string title
    // [{label, icon, value}]
    property var chips: []
    property int selected: 0
    property bool isTablet: false
    property string chipPrefix

    signal chosen(int value)

    readonly property bool dark: ThemeService.isDarkMode
    readonly property var tones: DesignTokens.tones

    implicitHeight: content.implicitHeight
    radius: Ui.dp(16)
    color: DesignTokens.withOpacity(tones.card, dark ? 0.85 : 0.9)
    border.width: 1
    border.color: DesignTokens.withOpacity(tones.outline, 0.5)

    Column {
        id: content
        width: parent.width
        padding: Ui.dp(panel.isTablet ? 16 : 12)
        spacing: Ui.dp(12)

        Row {
            spacing: Ui.dp(8)
            Rectangle {
                anchors.verticalCenter: parent.verticalCenter
                width: Ui.dp(4)
                height: Ui.dp(16)
                radius: Ui.dp(2)
                gradient: Gradient {
                    GradientStop { position: 0; color: DesignTokens.primary }
                    GradientStop { position: 1; color: DesignTokens.secondary }
                }
            }
            Label {
                textFormat: Text.PlainText
                text: panel.title
                font.pixelSize: Ui.sp(panel.isTablet ? 16 : 15)
                font.bold: true
                color: panel.tones.text
            }
        }

        Flow {
            width: parent.width - 2 * parent.padding
            spacing: Ui.dp(8)

            Repeater {
                model: panel.chips

                delegate: Item {
                    id: chip
                    required property var modelData
                    readonly property bool isSelected: modelData.value === panel.selected
                    readonly property color idle: DesignTokens.textOn(panel.tones.textMuted, panel.dark)

                    objectName: panel.chipPrefix + modelData.value
                    width: chipRow.implicitWidth + Ui.dp(24)
                    height: chipRow.implicitHeight + Ui.dp(14)

                    Rectangle {
                        anchors.fill: parent
                        radius: height / 2
                        color: "transparent"
                        border.width: chip.isSelected ? 0 : 1
                        border.color: DesignTokens.withOpacity(panel.tones.textMuted, 0.4)
                    }
                    Rectangle {
                        anchors.fill: parent
                        radius: height / 2
                        opacity: chip.isSelected ? 1 : 0
                        Behavior on opacity { NumberAnimation { duration: 200 } }
                        gradient: Gradient {
                            orientation: Gradient.Horizontal
                            GradientStop { position: 0; color: DesignTokens.primary }
                            GradientStop { position: 1; color: DesignTokens.secondary }
                        }
                    }
                    Row {
                        id: chipRow
                        anchors.centerIn: parent
                        spacing: Ui.dp(4)
                        MaterialIcon {
                            anchors.verticalCenter: parent.verticalCenter
                            name: chip.modelData.icon
                            size: 16
                            color: chip.isSelected ? "white" : chip.idle
                        }
                        Label {
                            anchors.verticalCenter: parent.verticalCenter
                            textFormat: Text.PlainText
                            text: chip.modelData.label
                            font.pixelSize: Ui.sp(13)
                            font.bold: chip.isSelected
                            color: chip.isSelected ? "white" : panel.tones.text
                        }
                    }
                    TapArea {
                        anchors.fill: parent
                        ringRadius: height / 2
                        onTapped: panel.chosen(chip.modelData.value)
                    }
                }
            }
        }
    }
}
