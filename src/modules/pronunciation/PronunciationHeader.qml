import QtQuick
import QtQuick.Layouts
import Queyan.Design
import Queyan.Widgets

// The head of a course view: a gradient square with a white icon beside
// the title over the subtitle.
RowLayout {
    id: header

    property string icon
    property string title
    property string subtitle
    // Darkened where needed so that the white icon stands out.
    property color from: FixedColors.indigo56
    property color to: FixedColors.purple40

    spacing: Ui.dp(12)

    Rectangle {
        implicitWidth: Ui.dp(48)
        implicitHeight: Ui.dp(48)
        radius: Ui.dp(12)
        gradient: Gradient {
            orientation: Gradient.Horizontal
            GradientStop { position: 0; color: DesignTokens.readable(header.from, FixedColors.white, 3) }
            GradientStop { position: 1; color: DesignTokens.readable(header.to, FixedColors.white, 3) }
        }
        MaterialIcon {
            anchors.centerIn: parent
            name: header.icon
            size: 24
            color: FixedColors.white
        }
    }
    ColumnLayout {
        Layout.fillWidth: true
        spacing: Ui.dp(2)
        Text {
            Layout.fillWidth: true
            text: header.title
            textFormat: Text.PlainText
            font.pixelSize: Ui.sp(22)
            font.bold: true
            color: DesignTokens.tones.text
        }
        Text {
            Layout.fillWidth: true
            text: header.subtitle
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font.pixelSize: Ui.sp(14)
            color: DesignTokens.tones.textMuted
        }
    }
}
