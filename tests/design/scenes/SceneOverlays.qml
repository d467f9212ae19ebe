import QtQuick
import QtQuick.Controls
import Queyan.Design
import Queyan.Widgets
// Text under a frosted panel, and a tooltip beside its item.
Window {
    width: 420; height: 300
    color: "#808080"
    Text {
        x: 20; y: 20
        text: "■■■■■■■■■■"
        color: "black"
        font.pixelSize: 40
    }
    FrostedPanel {
        objectName: "panel"
        x: 10; y: 10; width: 300; height: 80
        radius: 16
    }
    Rectangle {
        objectName: "anchorItem"
        x: 20; y: 150; width: 56; height: 56
        color: "#808080"
        AppToolTip {
            objectName: "rightTip"
            edge: Qt.RightEdge
            delay: 0
            visible: true
            text: "阅读"
        }
    }
    Rectangle {
        objectName: "belowItem"
        x: 300; y: 130; width: 36; height: 36
        color: "#808080"
        AppToolTip {
            objectName: "belowTip"
            delay: 0
            visible: true
            text: "刷新"
        }
    }
}
