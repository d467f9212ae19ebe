import QtQuick
import QtQuick.Layouts
import Queyan.Design
import Queyan.Widgets

// One info card of the progressive word cards: an icon and a heading, an
// optional item on the right of the heading, and the card's content below.
Rectangle {
    id: card

    property string icon
    property string title
    property Item trailing: null
    default property alias content: body.data

    readonly property bool dark: ThemeService.isDarkMode

    Layout.fillWidth: true
    implicitHeight: column.implicitHeight + Ui.dp(32)
    radius: Ui.dp(16)
    color: dark ? DesignTokens.tones.fieldSoft : DesignTokens.withOpacity(DesignTokens.primary, 0.04)
    border.width: 1
    border.color: DesignTokens.withOpacity(DesignTokens.primary, dark ? 0.2 : 0.12)

    ColumnLayout {
        id: column
        anchors { left: parent.left; right: parent.right; top: parent.top; margins: Ui.dp(16) }
        spacing: Ui.dp(10)

        RowLayout {
            Layout.fillWidth: true
            spacing: Ui.dp(8)
            MaterialIcon { name: card.icon; size: 18; color: DesignTokens.iconOn(DesignTokens.primary, card.dark) }
            Text {
                objectName: "infoCardTitle"
                Layout.fillWidth: true
                text: card.title
                textFormat: Text.PlainText
                color: AppColor.themeTextColor
                font.pixelSize: Ui.sp(15)
                font.weight: Font.DemiBold
                elide: Text.ElideRight
            }
            Item {
                id: trailingHolder
                implicitWidth: card.trailing ? card.trailing.implicitWidth : 0
                implicitHeight: card.trailing ? card.trailing.implicitHeight : 0
                readonly property Item placed: card.trailing
                function place() {
                    if (placed)
                        placed.parent = trailingHolder
                }
                onPlacedChanged: place()
                Component.onCompleted: place()
            }
        }
        ColumnLayout {
            id: body
            Layout.fillWidth: true
            spacing: Ui.dp(8)
        }
    }
}
