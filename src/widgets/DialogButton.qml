import QtQuick
import Queyan.Design
import Queyan.Widgets

// A button of the design system's dialog: `filled` on the primary colour or
// its `accent` (the dialog's answer), `danger` in red (a deletion), else plain text in the
// primary colour; `icon` (a Material icon name) goes before the text. A Tab
// stop with the focus ring; Enter or Space presses it.
TapArea {
    id: button

    property string text
    property bool filled: false
    property bool danger: false
    property bool busy: false
    property string icon
    // A filled button's own colour (the dialog's accent); unset: the primary.
    property var accent: undefined

    readonly property color fill: danger ? DesignTokens.readable(FixedColors.red56, "white", 4.5)
                                  : accent !== undefined && accent !== null ? DesignTokens.readable(accent, "white", 4.5)
                                  : DesignTokens.primary
    readonly property color ink: filled || danger ? "white"
                                                  : DesignTokens.textOn(DesignTokens.primary, ThemeService.isDarkMode)

    implicitWidth: Math.max(Ui.dp(72), labelRow.implicitWidth + Ui.dp(32))
    implicitHeight: Ui.dp(40)
    ringRadius: face.radius
    opacity: enabled ? 1 : 0.5

    Rectangle {
        id: face
        anchors.fill: parent
        radius: Ui.dp(12)
        color: button.filled || button.danger ? button.fill
                                              : (button.containsMouse ? DesignTokens.withOpacity(DesignTokens.primary, 0.08)
                                                                      : "transparent")
    }
    Row {
        id: labelRow
        anchors.centerIn: parent
        visible: !button.busy
        spacing: Ui.dp(6)

        MaterialIcon {
            anchors.verticalCenter: parent.verticalCenter
            visible: button.icon !== ""
            name: button.icon
            size: 18
            color: button.ink
        }
        Text {
            anchors.verticalCenter: parent.verticalCenter
            text: button.text
            textFormat: Text.PlainText
            color: button.ink
            font.pixelSize: Ui.sp(14)
            font.bold: true
        }
    }
    ButtonLoading {
        anchors.centerIn: parent
        visible: button.busy
        color: button.ink
    }
}
