import QtQuick
import Queyan.Design
import Queyan.Invite

// The surface of the invite cards: a diagonal gradient that follows the dark
// theme, with a thin border in `accent` (faint when none is given).
InviteGradient {
    property color accent: "transparent"
    readonly property bool dark: ThemeService.isDarkMode

    radius: Ui.dp(16)
    firstColor: dark ? "#2C2A40" : "#FFFFFF"
    middleColor: dark ? "#262437" : "#FBFAFF"
    lastColor: dark ? "#1F1E2E" : "#F4F1FF"
    borderWidth: 1
    borderColor: accent.a > 0 ? accent : DesignTokens.getThemeBorderColor(dark)
}
