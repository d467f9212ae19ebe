import QtQuick
import QtQuick.Layouts
import Queyan.Design
import Queyan.Widgets
import Queyan.Domain.Learning

// The app bar of the four-choice views: the title and a white icon on the
// primary colour in the leading tile.
UnifiedAppBar {
    id: bar

    property string icon

    Layout.fillWidth: true
    leading: MaterialIcon { name: bar.icon; size: 20; color: "white" }
}
