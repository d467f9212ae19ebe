import QtQuick
import QtQuick.Layouts
import Queyan.Design
import Queyan.Widgets

// A level's full-width button: filled with `face` and white content,
// outlined in it, or its text alone. A Tab stop; Enter or Space presses it.
TapArea {
    id: button

    property string text
    property string icon
    property color face
    property bool outlined: false
    // Text alone, in `face`.
    property bool flat: false
    property int textSize: 15

    readonly property color ink: outlined || flat ? DesignTokens.textOn(face, ThemeService.isDarkMode) : FixedColors.white

    implicitHeight: Ui.dp(48)
    implicitWidth: row.implicitWidth + Ui.dp(32)
    ringRadius: Ui.dp(12)

    Rectangle {
        anchors.fill: parent
        radius: Ui.dp(12)
        color: button.outlined || button.flat ? "transparent" : button.enabled ? button.face
                                                                 : DesignTokens.withOpacity(DesignTokens.tones.idle, 0.3)
        border { width: button.outlined && !button.flat ? 1.5 : 0; color: button.face }
    }
    RowLayout {
        id: row
        anchors.centerIn: parent
        spacing: Ui.dp(6)
        MaterialIcon {
            visible: button.icon !== ""
            name: button.icon
            size: 20
            color: button.ink
        }
        Text {
            objectName: "questButtonText"
            text: button.text
            textFormat: Text.PlainText
            color: button.ink
            font.pixelSize: Ui.sp(button.textSize)
            font.weight: Font.DemiBold
        }
    }
}
