import QtQuick
import QtQuick.Controls
import Queyan.Framework
import Queyan.Base
import Queyan.Widgets
import Queyan.Design

// Shown in the bottom-right corner of the page only while the network
// monitor says the network is down; a tap tests again.
AbstractButton {
    id: root

    readonly property NetworkMonitorService monitor: Registry.find("NetworkMonitorService")

    visible: monitor !== null && !monitor.isConnected
    width: visible ? 56 : 0
    height: visible ? 56 : 0
    anchors.right: parent ? parent.right : undefined
    anchors.bottom: parent ? parent.bottom : undefined
    anchors.rightMargin: 16
    anchors.bottomMargin: 100

    onClicked: if (monitor) monitor.recheck()

    background: Rectangle {
        radius: width / 2
        color: FixedColors.red56
    }

    contentItem: Column {
        anchors.centerIn: parent
        spacing: 0

        MaterialIcon {
            anchors.horizontalCenter: parent.horizontalCenter
            name: "wifi_off"
            size: 22
            color: "white"
        }
        Text {
            textFormat: Text.PlainText
            anchors.horizontalCenter: parent.horizontalCenter
            text: "网络"
            color: "white"
            font.pixelSize: 10
        }
    }
}
