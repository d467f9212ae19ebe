import QtQuick
import Queyan.Design
import Queyan.Widgets

// A tab's icon: its picture from the assets when the program ships a
// readable one, else the Material glyph of the same meaning.
Item {
    id: root

    property string asset
    property string fallbackIcon
    property real size: 24
    property color color: AppColor.themeTextColor

    implicitWidth: Ui.dp(size)
    implicitHeight: Ui.dp(size)

    RoundedImage {
        id: picture
        anchors.fill: parent
        visible: ready
        source: AssetUrls.exists(root.asset) ? AssetUrls.url(root.asset) : ""
    }

    MaterialIcon {
        anchors.centerIn: parent
        visible: !picture.ready
        name: root.fallbackIcon
        size: root.size
        color: root.color
    }
}
