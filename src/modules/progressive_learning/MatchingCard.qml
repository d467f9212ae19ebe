import QtQuick
import QtQuick.Layouts
import Queyan.Design
import Queyan.Widgets
import Queyan.ProgressiveLearning

// One card of the matching game in its look: plain, selected (tinted in its
// column's colour, a touch mark), matched right (green, a tick, no longer
// reacting) or matched wrong (red, a cross). `shake()` sways it sideways once.
TapArea {
    id: card

    property progressiveMatchingCard info
    property bool ruzezon: true
    property color accent: DesignTokens.primary
    // The shake's animation value, 0 → 1.
    property real shakeValue: 0

    readonly property bool dark: ThemeService.isDarkMode
    readonly property string look: info.look
    readonly property color green: FixedColors.green57
    readonly property color red: FixedColors.red52
    readonly property color tint: look === "right" ? green : look === "wrong" ? red : accent
    readonly property bool strong: look !== "plain"

    function shake() {
        shaking.restart()
    }

    implicitHeight: Math.max(Ui.dp(56), row.implicitHeight + Ui.dp(32))
    enabled: card.info.reacts
    ringRadius: face.radius
    transform: Translate { x: ProgressivePage.shakeOffset(card.shakeValue) }

    NumberAnimation {
        id: shaking
        target: card
        property: "shakeValue"
        from: 0
        to: 1
        duration: 500
        easing.type: Easing.InElastic
        easing.period: 0.4
    }

    Rectangle {
        id: face
        anchors.fill: parent
        radius: Ui.dp(14)
        color: card.strong ? DesignTokens.withOpacity(card.tint, card.dark ? 0.24 : 0.12)
                           : (card.containsMouse ? DesignTokens.withOpacity(card.accent, 0.06)
                                                 : DesignTokens.tones.matchFill)
        border.width: card.strong ? Ui.dp(2) : 1
        border.color: card.strong ? card.tint : AppColor.themeBorderColor
        Behavior on color { ColorAnimation { duration: 200; easing.type: Easing.OutCubic } }
        Behavior on border.color { ColorAnimation { duration: 200; easing.type: Easing.OutCubic } }
    }

    RowLayout {
        id: row
        anchors { left: parent.left; right: parent.right; verticalCenter: parent.verticalCenter; margins: Ui.dp(16) }
        spacing: Ui.dp(8)
        Text {
            objectName: "matchingCardText"
            Layout.fillWidth: true
            text: card.info.text
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            maximumLineCount: 2
            elide: Text.ElideRight
            color: card.look === "right" || card.look === "wrong" ? DesignTokens.textOn(card.tint, card.dark)
                                                                  : AppColor.themeTextColor
            font.pixelSize: Ui.sp(card.ruzezon ? 16 : 15)
            font.letterSpacing: card.ruzezon ? 0.3 : 0
            font.weight: card.strong ? Font.Bold : Font.Medium
        }
        MaterialIcon {
            objectName: "matchingCardMark"
            visible: card.strong
            name: card.look === "right" ? "check_circle" : card.look === "wrong" ? "cancel" : "touch_app"
            size: 20
            color: DesignTokens.iconOn(card.tint, card.dark)
        }
    }
}
