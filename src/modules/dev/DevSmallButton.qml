import QtQuick
import Queyan.Design
import Queyan.Widgets

// A compact filled button of the developer page's test groups.
TapArea {
    id: button

    property string text
    property color fill: DesignTokens.readable(FixedColors.blue56, "white", 4.5)

    implicitWidth: label.implicitWidth + Ui.dp(28)
    implicitHeight: Ui.dp(38)
    ringRadius: face.radius
    Accessible.name: text

    Rectangle {
        id: face
        anchors.fill: parent
        radius: Ui.dp(10)
        color: button.pressed ? Qt.darker(button.fill, 1.15) : button.fill
    }
    Text {
        id: label
        anchors.centerIn: parent
        text: button.text
        textFormat: Text.PlainText
        color: "white"
        font.pixelSize: Ui.sp(13)
        font.bold: true
    }
}
