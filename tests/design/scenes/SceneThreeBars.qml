import QtQuick
import QtQuick.Controls
import Queyan.Framework
import Queyan.Platform
import Queyan.Base
import Queyan.Design
import Queyan.Widgets
Window {
    width: 480; height: 420
    property int refreshes: 0
    AppBackground {
        anchors.fill: parent
        Column {
            anchors.fill: parent
            UnifiedAppBar {
                objectName: "standardBar"
                width: parent.width
                title: "单词本"
                actions: [
                    UnifiedAppBarButton { objectName: "refreshButton"; icon: "refresh"; tooltip: "刷新"; onPressed: refreshes++ },
                    UnifiedAppBarButton { icon: "search"; isLoading: true; color: "#FF5252" }
                ]
            }
            UnifiedAppBar { objectName: "homeBar"; width: parent.width; style: AppBarStyle.Home; title: "雀言坊" }
            UnifiedAppBar { objectName: "simpleBar"; width: parent.width; style: AppBarStyle.Simple; title: "外观设置" }
        }
    }
}
