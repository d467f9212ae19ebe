import QtQuick
import QtQuick.Controls
import Queyan.Framework
import Queyan.Design
import Queyan.Widgets

// Stands in for a page that is not built yet, under the page's Chinese title
// on the standard app bar. Its route's binding has registered the page's
// controllers all the same.
Page {
    id: page

    // The page type that will stand here ("AnnouncementPage").
    property string pageName
    // The route's Chinese title; pages opened without a route show pageName.
    property string pageTitle
    // What the page will be built with (for instance a topic id).
    property var pageValues: ({})

    readonly property string shownTitle: pageTitle !== "" ? pageTitle : pageName

    objectName: "placeholderPage"
    background: AppBackground {}

    header: UnifiedAppBar {
        objectName: "placeholderAppBar"
        title: page.shownTitle
        hideBackButton: Navigator.depth <= 1
    }

    Column {
        anchors.centerIn: parent
        width: parent.width - 2 * Ui.dp(24)
        spacing: Ui.dp(8)

        Text {
            objectName: "placeholderName"
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            text: page.shownTitle
            textFormat: Text.PlainText
            color: AppColor.themeTextColor
            font.pixelSize: Ui.sp(22)
            font.bold: true
            wrapMode: Text.Wrap
        }
        Text {
            textFormat: Text.PlainText
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            text: "该页面正在建设中"
            color: AppColor.themeSecondaryTextColor
            font.pixelSize: Ui.sp(14)
        }
        // The texts the page was opened with (a word to look up, a topic id).
        Repeater {
            model: Object.keys(page.pageValues).filter(key => typeof page.pageValues[key] === "string"
                                                           && page.pageValues[key] !== "")
            Label {
                required property string modelData
                objectName: "placeholderValue"
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                text: page.pageValues[modelData]
                textFormat: Text.PlainText
                font.pixelSize: Ui.sp(18)
                wrapMode: Text.Wrap
            }
        }
    }
}
