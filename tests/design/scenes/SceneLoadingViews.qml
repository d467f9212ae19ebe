import QtQuick
import QtQuick.Controls
import Queyan.Framework
import Queyan.Platform
import Queyan.Base
import Queyan.Design
import Queyan.Widgets
Window {
    width: 400; height: 400
    property int taps: 0
    // Pages look theirs up in the registry; the test hands it in.
    required property BaseController controller
    MouseArea { anchors.fill: parent; onClicked: taps++ }
    PageLoading { objectName: "page"; visible: controller.isLoading; message: controller.loadingMessage }
    CustomLoading { objectName: "overlay"; anchors.centerIn: parent; visible: controller.isLoading }
}
