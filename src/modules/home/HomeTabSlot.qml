import QtQuick
import QtQuick.Controls
import Queyan.Design
import Queyan.Widgets

// One tab's page, built once and kept: switching tabs only hides it. The
// shown tab's page is built with the shell; the others are built in the
// frames after the shell is on screen, or at once when they are shown first.
// A page that does not exist yet is named by a placeholder.
Item {
    id: root

    property url pageUrl
    property string label
    property bool current: true

    readonly property string pageFile: pageUrl.toString().replace("qrc:/", "")
    readonly property bool pageExists: AssetUrls.exists(pageFile)
    readonly property Item tabPage: loader.item
    property bool shellShown: false

    Connections {
        target: root.Window.window
        enabled: !root.shellShown
        function onFrameSwapped() { root.shellShown = true }
    }

    Loader {
        id: loader
        objectName: "homeTabLoader"
        anchors.fill: parent
        // The hidden tabs wait for the shell's first frame on screen, also
        // when the shell was built ahead of its showing.
        active: root.pageExists && (root.current || root.shellShown)
        asynchronous: !root.current
        source: root.pageExists ? AssetUrls.url(root.pageFile) : ""
    }

    Column {
        objectName: "homeTabPlaceholder"
        anchors.centerIn: parent
        spacing: Ui.dp(8)
        visible: !root.pageExists || loader.status === Loader.Error

        Label {
            textFormat: Text.PlainText
            anchors.horizontalCenter: parent.horizontalCenter
            text: root.label
            font.pixelSize: Ui.sp(22)
            font.bold: true
            color: AppColor.themeTextColor
        }
        Label {
            textFormat: Text.PlainText
            anchors.horizontalCenter: parent.horizontalCenter
            text: "该页面正在建设中"
            color: AppColor.themeSecondaryTextColor
        }
    }
}
