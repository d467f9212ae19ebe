import QtQuick
import Queyan.Design
import Queyan.Widgets

// A word on a tinted chip: tapped (mouse or Enter/Space) it reports itself.
Rectangle {
    id: chip

    property string word
    // Lighter on the dark theme, where the scheme's colour reads too dark.
    property color tint: DesignTokens.primaryText
    property real textSize: Ui.sp(12)
    property bool tappable: true

    signal tap(string word)

    implicitWidth: label.implicitWidth + Ui.dp(20)
    implicitHeight: label.implicitHeight + Ui.dp(10)
    radius: Ui.dp(8)
    color: Qt.rgba(tint.r, tint.g, tint.b, 0.1)
    border.width: 1
    border.color: Qt.rgba(tint.r, tint.g, tint.b, 0.3)

    Text {
        id: label
        anchors.centerIn: parent
        text: chip.word
        textFormat: Text.PlainText
        color: chip.tint
        font.pixelSize: chip.textSize
        font.weight: Font.DemiBold
    }

    TapArea {
        anchors.fill: parent
        enabled: chip.tappable
        ringRadius: chip.radius
        onTapped: chip.tap(chip.word)
    }
}
