import QtQuick
import Queyan.Design
import Queyan.Widgets

// A card's header: its icon in a tinted square, the title, and at the right
// end whatever the card puts there.
Item {
    id: header

    property string icon
    property string title
    property real titleSize: 20
    default property alias trailing: end.data

    implicitHeight: Math.max(Ui.dp(40), end.implicitHeight)

    Rectangle {
        id: tile
        width: Ui.dp(40)
        height: Ui.dp(40)
        anchors.verticalCenter: parent.verticalCenter
        radius: Ui.dp(12)
        color: DesignTokens.withOpacity(DesignTokens.primary, 0.12)
        MaterialIcon {
            anchors.centerIn: parent
            name: header.icon
            size: 22
            color: DesignTokens.primaryText
        }
    }
    Text {
        anchors { left: tile.right; leftMargin: Ui.dp(12); right: end.left; rightMargin: Ui.dp(8); verticalCenter: parent.verticalCenter }
        text: header.title
        textFormat: Text.PlainText
        elide: Text.ElideRight
        color: DesignTokens.tones.text
        font.pixelSize: Ui.sp(header.titleSize)
        font.weight: Font.Black
    }
    Row {
        id: end
        anchors { right: parent.right; verticalCenter: parent.verticalCenter }
        spacing: Ui.dp(8)
    }
}
