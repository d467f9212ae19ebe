import QtQuick
import QtQuick.Controls
import Queyan
Window {
    width: 400; height: 300
    AppBackground { objectName: "fixed"; anchors.fill: parent; isDarkMode: true
        Text { objectName: "child"; text: "内容" } }
}
