import QtQuick
import Queyan.Design
import Queyan.Widgets

// The rounded, softly shadowed card that sections sit on (the feeds tab, the announcements).
// Its content is laid out as a column inside the padding. A tappable card is
// a keyboard stop too (Enter or Space taps it).
Item {
    id: frame

    default property alias content: column.data
    property real padding: Ui.dp(16)
    property real spacing: Ui.dp(12)
    property real cornerRadius: Ui.dp(16)
    property color fill: AppColor.themeCardColor
    // Taps anywhere on the card emit tapped().
    property bool tappable: false

    signal tapped()

    readonly property bool dark: ThemeService.isDarkMode

    implicitHeight: column.height + 2 * padding

    BoxShadow {
        anchors.fill: face
        anchors.margins: -margin
        radius: frame.cornerRadius
        blurRadius: Ui.dp(10)
        offsetY: Ui.dp(4)
        color: frame.dark ? DesignTokens.withOpacity(DesignTokens.tones.shadow, 0.3)
                          : DesignTokens.withOpacity(ThemeService.primaryColor, 0.08)
    }

    Rectangle {
        id: face
        anchors.fill: parent
        radius: frame.cornerRadius
        color: frame.fill
        border.width: Ui.dp(1)
        border.color: DesignTokens.tones.frameEdge
    }

    // Beneath the content, so the content's own controls keep their taps.
    TapArea {
        objectName: "cardTapArea"
        anchors.fill: parent
        enabled: frame.tappable
        ringRadius: frame.cornerRadius
        onTapped: frame.tapped()
    }

    Column {
        id: column
        x: frame.padding
        y: frame.padding
        width: frame.width - 2 * frame.padding
        spacing: frame.spacing
    }
}
