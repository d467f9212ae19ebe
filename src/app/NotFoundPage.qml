import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Queyan.Framework
import Queyan
import Queyan.Design

// The page of every name that matches no route. A link that arrived as a route
// name goes to the deep-link service while a spinner shows.
Page {
    id: page

    readonly property string routeName: RoutePage.route ? RoutePage.route.name : ""
    readonly property bool deepLink: NotFoundHandler.isDeepLink(routeName)

    objectName: "notFoundPage"

    function goBack() {
        if (Navigator.canPop())
            Navigator.back()
        else
            Navigator.offAllNamed("/home")
    }

    header: ToolBar {
        // No shadow layer: the software scene graph cannot draw it.
        Material.elevation: 0
        Material.foreground: ThemeService.theme.buttonForeground
        visible: !page.deepLink
        RowLayout {
            anchors.fill: parent
            ToolButton {
                objectName: "notFoundBackArrow"
                text: "\ue5c4"
                font.family: "Material Icons"
                font.pixelSize: 24
                onClicked: page.goBack()
            }
            Label {
                textFormat: Text.PlainText
                text: "页面未找到"
                font.pixelSize: 20
                Layout.fillWidth: true
            }
        }
    }

    Column {
        anchors.centerIn: parent
        spacing: 16
        visible: page.deepLink

        BusyIndicator {
            anchors.horizontalCenter: parent.horizontalCenter
            running: page.deepLink
        }
        Label {
            textFormat: Text.PlainText
            objectName: "redirectingText"
            anchors.horizontalCenter: parent.horizontalCenter
            text: "正在跳转..."
        }
    }

    ColumnLayout {
        anchors.centerIn: parent
        spacing: 16
        visible: !page.deepLink

        Label {
            textFormat: Text.PlainText
            Layout.alignment: Qt.AlignHCenter
            text: "\ue001"
            font.family: "Material Icons"
            font.pixelSize: 80
            color: DesignTokens.tones.textFaint
        }
        Label {
            textFormat: Text.PlainText
            objectName: "notFoundHeading"
            Layout.alignment: Qt.AlignHCenter
            text: "页面未找到"
            font.pixelSize: 24
            font.bold: true
        }
        Label {
            textFormat: Text.PlainText
            Layout.alignment: Qt.AlignHCenter
            text: "抱歉，您访问的页面不存在"
            color: DesignTokens.tones.textMuted
        }
        Button {
            objectName: "goHomeButton"
            Layout.alignment: Qt.AlignHCenter
            highlighted: true
            contentItem: Row {
                spacing: 8
                Label {
                    textFormat: Text.PlainText
                    anchors.verticalCenter: parent.verticalCenter
                    text: "\ue88a"
                    font.family: "Material Icons"
                    font.pixelSize: 20
                    color: "white"
                }
                Label {
                    textFormat: Text.PlainText
                    anchors.verticalCenter: parent.verticalCenter
                    text: "返回首页"
                    color: "white"
                }
            }
            onClicked: Navigator.offAllNamed("/home")
        }
        Button {
            objectName: "goBackButton"
            Layout.alignment: Qt.AlignHCenter
            flat: true
            text: "返回上一页"
            onClicked: page.goBack()
        }
    }

    Component.onCompleted: {
        if (deepLink)
            NotFoundHandler.handOver(routeName)
    }
}
