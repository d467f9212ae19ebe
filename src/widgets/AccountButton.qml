import QtQuick
import Queyan.Design
import Queyan.Widgets

// The full-width gradient button of the account forms; a small white ring
// while `loading`. A Tab stop (its tap area, "<objectName>Tap"): Enter or
// Space presses it.
Rectangle {
    id: button

    property string text
    property bool loading
    property bool active: true
    property real textSize: 17

    signal clicked()

    implicitHeight: Ui.dp(56)
    radius: Ui.dp(14)
    // Darkened where a scheme's colour is too light for the white text; a
    // waiting button (a code's countdown) is grey, opaque, so its text still reads.
    gradient: Gradient {
        orientation: Gradient.Horizontal
        GradientStop { position: 0; color: button.active ? DesignTokens.readable(DesignTokens.primary, "white", 4.5) : FixedColors.grey50 }
        GradientStop { position: 1; color: button.active ? DesignTokens.readable(DesignTokens.secondary, "white", 4.5) : FixedColors.grey49 }
    }

    Text {
        textFormat: Text.PlainText
        anchors.centerIn: parent
        visible: !button.loading
        text: button.text
        color: "white"
        font.pixelSize: Ui.dp(button.textSize)
        font.bold: true
    }
    ButtonLoading {
        anchors.centerIn: parent
        visible: button.loading
        color: "white"
    }
    TapArea {
        objectName: button.objectName + "Tap"
        anchors.fill: parent
        enabled: button.active
        ringRadius: button.radius
        onTapped: button.clicked()
    }
}
