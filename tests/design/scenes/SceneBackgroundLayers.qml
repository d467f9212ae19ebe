import QtQuick
import QtQuick.Controls
import Queyan.Framework
import Queyan.Platform
import Queyan.Base
import Queyan.Design
import Queyan.Widgets
Window {
    width: 400; height: 300
    AppBackground { objectName: "fixed"; anchors.fill: parent; isDarkMode: true
        Text { objectName: "child"; text: "内容" } }
}
