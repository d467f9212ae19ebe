import QtQuick
import QtQuick.Layouts
import Queyan.Design
import Queyan.Widgets

// A card of a grid of the help centre or the About page: the icon in the
// card's accent colour, the title and a subtitle, each on one line.
// Tappable as a whole unless it has no action.
GlassCard {
    id: card

    required property string title
    required property string subtitle
    required property string icon
    required property color accent
    property bool actionable: true

    readonly property bool dark: ThemeService.isDarkMode

    signal tapped()

    objectName: "helpCommunityCard"
    padding: Ui.dp(12)
    spacing: 0

    Item {
        width: parent.width
        height: card.height - 2 * card.padding

        ColumnLayout {
            anchors.fill: parent
            spacing: Ui.dp(6)

            Rectangle {
                Layout.alignment: Qt.AlignHCenter
                implicitWidth: Ui.dp(40)
                implicitHeight: Ui.dp(40)
                radius: Ui.dp(12)
                color: DesignTokens.withOpacity(card.accent, card.dark ? 0.24 : 0.12)
                MaterialIcon {
                    anchors.centerIn: parent
                    name: card.icon
                    size: 22
                    color: DesignTokens.iconOn(card.accent, card.dark)
                }
            }
            Text {
                Layout.fillWidth: true
                text: card.title
                textFormat: Text.PlainText
                elide: Text.ElideRight
                maximumLineCount: 1
                horizontalAlignment: Text.AlignHCenter
                color: AppColor.themeTextColor
                font.pixelSize: Ui.sp(14)
                font.bold: true
            }
            Text {
                Layout.fillWidth: true
                text: card.subtitle
                textFormat: Text.PlainText
                elide: Text.ElideRight
                maximumLineCount: 1
                horizontalAlignment: Text.AlignHCenter
                color: AppColor.themeSecondaryTextColor
                font.pixelSize: Ui.sp(12)
            }
        }

        TapArea {
            objectName: "helpCommunityTap"
            anchors.fill: parent
            anchors.margins: -card.padding
            visible: card.actionable
            ringRadius: Ui.dp(20)
            Accessible.name: card.title
            onTapped: card.tapped()
        }
    }
}
