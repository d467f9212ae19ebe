import QtQuick
import Queyan.Design
import Queyan.Invite

// The surface of the invite cards: a diagonal gradient that follows the dark
// theme, with a thin border in `accent` (faint when none is given).
InviteGradient {
    property color accent: "transparent"
    readonly property bool dark: ThemeService.isDarkMode

    radius: Ui.dp(16)
    firstColor: DesignTokens.tones.inviteTop
    middleColor: DesignTokens.tones.inviteMiddle
    lastColor: DesignTokens.tones.inviteBottom
    borderWidth: 1
    borderColor: accent.a > 0 ? accent : DesignTokens.getThemeBorderColor(dark)
}
