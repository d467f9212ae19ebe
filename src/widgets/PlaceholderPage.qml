import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Queyan.Framework

// Stands in for a page that is not built yet and names it. Its route's binding
// has registered the page's controllers all the same.
Page {
    id: page

    property string pageName
    // What the page will be built with (for instance a topic id).
    property var pageValues: ({})

    objectName: "placeholderPage"

    header: ToolBar {
        // No shadow layer: the software scene graph cannot draw it.
        Material.elevation: 0
        RowLayout {
            anchors.fill: parent
            ToolButton {
                objectName: "placeholderBackArrow"
                visible: Navigator.depth > 1
                text: "\ue5c4"
                font.family: "Material Icons"
                font.pixelSize: 24
                onClicked: Navigator.requestBack()
            }
            Label {
                text: page.pageName
                font.pixelSize: 20
                Layout.fillWidth: true
                Layout.leftMargin: Navigator.depth > 1 ? 0 : 16
            }
        }
    }

    Column {
        anchors.centerIn: parent
        spacing: 8

        Label {
            objectName: "placeholderName"
            anchors.horizontalCenter: parent.horizontalCenter
            text: page.pageName
            font.pixelSize: 22
            font.bold: true
        }
        Label {
            anchors.horizontalCenter: parent.horizontalCenter
            text: "该页面正在建设中"
            color: "#757575"
        }
        // The texts the page was opened with (a word to look up, a topic id).
        Repeater {
            model: Object.keys(page.pageValues).filter(key => typeof page.pageValues[key] === "string"
                                                           && page.pageValues[key] !== "")
            Label {
                required property string modelData
                objectName: "placeholderValue"
                anchors.horizontalCenter: parent.horizontalCenter
                text: page.pageValues[modelData]
                font.pixelSize: 18
            }
        }
    }
}
