import QtQuick
import Queyan.Design
import Queyan.Widgets

// The frosted-glass card of each settings tile, 12 above the next one.
//   SettingsCardWidget { backdrop: background; tappable: true; onTapped: …; Row { … } }
// Without `tappable` the card ignores taps and shows no ripple; the
// content's own controls work either way.
Item {
    id: card

    default property alias content: glass.content
    property alias backdrop: glass.backdrop
    property real padding: Ui.dp(16)
    property bool tappable: false

    signal tapped()

    objectName: "settingsCard"
    implicitWidth: glass.implicitWidth
    implicitHeight: glass.implicitHeight + Ui.dp(12)

    FrostedGlass {
        id: glass
        width: parent.width
        height: implicitHeight
        radius: Ui.dp(20)
        padding: card.padding
        shadowColor: DesignTokens.withOpacity(DesignTokens.tones.shadow, glass.dark ? 0.2 : 0.1)
        shadowBlur: Ui.dp(16)
        shadowOffsetY: Ui.dp(4)

        underlay: Rectangle {
            objectName: "settingsCardRipple"
            anchors.fill: parent
            radius: Ui.dp(20)
            color: DesignTokens.withOpacity(ThemeService.primaryColor, tap.pressed ? 0.12 : 0)
            Behavior on color {
                ColorAnimation { duration: 200 }
            }

            TapHandler {
                id: tap
                enabled: card.tappable
                onTapped: card.tapped()
            }
        }
    }
}
