import QtQuick
import Queyan.Design

// A Material icon by name ("arrow_back", "refresh", …) at `size` before the
// text scale.
Item {
    id: root

    property string name
    property real size: 24
    property color color: AppColor.themeTextColor

    implicitWidth: Ui.dp(size)
    implicitHeight: Ui.dp(size)

    Text {
        anchors.centerIn: parent
        text: Icons.glyph(root.name)
        color: root.color
        font.family: Icons.fontFamily
        font.pixelSize: Ui.dp(root.size)
        textFormat: Text.PlainText
    }
}
