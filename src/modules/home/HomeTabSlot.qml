import QtQuick
import QtQuick.Controls
import Queyan.Framework
import Queyan.Design
import Queyan.Widgets

// One tab's page, built when the tab is first shown and kept: switching tabs
// only hides it. Its bindings run just before, so a tab never shown has made
// neither its controllers nor its page. A page that does not exist yet is
// named by a placeholder.
Item {
    id: root

    property int tabIndex: 0
    // The shell's route, whose registrations the tab's become.
    property RouteInstance route: null
    property url pageUrl
    property string label
    property bool current: true

    readonly property string pageFile: pageUrl.toString().replace("qrc:/", "")
    readonly property bool pageExists: AssetUrls.exists(pageFile)
    readonly property Item tabPage: loader.item
    property bool wanted: false

    function want() {
        if (wanted || !current)
            return
        HomeTabs.prepare(tabIndex, route)
        wanted = true
    }
    onCurrentChanged: want()
    Component.onCompleted: want()

    Loader {
        id: loader
        objectName: "homeTabLoader"
        anchors.fill: parent
        active: root.pageExists && root.wanted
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
