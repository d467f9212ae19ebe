import QtQuick
import QtQuick.Layouts
import Queyan.Design
import Queyan.Widgets

// A filter chip of the course: an icon over a label; lit, it shows its
// gradient with white marks, else a faint face. Tap or Enter chooses it.
Rectangle {
    id: chip

    property string icon
    property string label
    property bool lit
    property color from: FixedColors.indigo56
    property color to: FixedColors.purple40

    signal chosen()

    readonly property color litFrom: DesignTokens.readable(from, FixedColors.white, 4.5)
    readonly property color litTo: DesignTokens.readable(to, FixedColors.white, 4.5)
    readonly property color idleInk: DesignTokens.tones.textMuted

    Layout.fillWidth: true
    implicitHeight: Ui.dp(60)
    radius: Ui.dp(12)
    color: DesignTokens.withOpacity(DesignTokens.tones.text, 0.04)
    border.width: lit ? 0 : 1
    border.color: DesignTokens.withOpacity(DesignTokens.tones.text, 0.1)

    Rectangle {
        anchors.fill: parent
        radius: parent.radius
        opacity: chip.lit ? 1 : 0
        Behavior on opacity { NumberAnimation { duration: 200 } }
        gradient: Gradient {
            orientation: Gradient.Horizontal
            GradientStop { position: 0; color: chip.litFrom }
            GradientStop { position: 1; color: chip.litTo }
        }
    }

    ColumnLayout {
        anchors.centerIn: parent
        spacing: Ui.dp(2)
        MaterialIcon {
            Layout.alignment: Qt.AlignHCenter
            name: chip.icon
            size: 20
            color: chip.lit ? FixedColors.white : chip.idleInk
        }
        Text {
            Layout.alignment: Qt.AlignHCenter
            text: chip.label
            textFormat: Text.PlainText
            font.pixelSize: Ui.sp(13)
            font.weight: chip.lit ? Font.DemiBold : Font.Medium
            color: chip.lit ? FixedColors.white : DesignTokens.tones.text
        }
    }

    TapArea {
        anchors.fill: parent
        ringRadius: chip.radius
        Accessible.name: chip.label
        onTapped: chip.chosen()
    }
}
