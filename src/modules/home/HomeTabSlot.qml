import QtQuick
import QtQuick.Controls
import Queyan.Design
import Queyan.Widgets

// One tab's page, built once and kept: switching tabs only hides it. A page
// that is not built yet is named by a placeholder.
Item {
    id: root

    property url pageUrl
    property string label

    readonly property string pageFile: pageUrl.toString().replace("qrc:/", "")
    readonly property bool pageExists: AssetUrls.exists(pageFile)
    readonly property Item tabPage: loader.item

    Loader {
        id: loader
        objectName: "homeTabLoader"
        anchors.fill: parent
        active: root.pageExists
        source: root.pageExists ? AssetUrls.url(root.pageFile) : ""
    }

    Column {
        objectName: "homeTabPlaceholder"
        anchors.centerIn: parent
        spacing: Ui.dp(8)
        visible: loader.status !== Loader.Ready

        Label {
            anchors.horizontalCenter: parent.horizontalCenter
            text: root.label
            font.pixelSize: Ui.sp(22)
            font.bold: true
            color: AppColor.themeTextColor
        }
        Label {
            anchors.horizontalCenter: parent.horizontalCenter
            text: "该页面正在建设中"
            color: AppColor.themeSecondaryTextColor
        }
    }
}
