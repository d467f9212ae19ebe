import QtQuick
import QtQuick.Controls
import Queyan.Framework
import Queyan.Platform
import Queyan.Base
import Queyan.Design
import Queyan.Widgets
Window {
    width: 360; height: 100
    UnifiedAppBar {
        objectName: "bar"; width: parent.width
        title: "这是一个非常非常非常非常非常非常非常非常非常非常长的页面标题"
        actions: [UnifiedAppBarButton { objectName: "first"; icon: "share" },
                  UnifiedAppBarButton { objectName: "last"; icon: "more_vert" }]
    }
}
