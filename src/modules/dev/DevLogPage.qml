import QtQuick
import QtQuick.Controls
import Queyan.Framework
import Queyan.Design
import Queyan.Widgets
import Queyan.Dev

// One log file's whole text, selectable.
Page {
    id: page

    property string filePath

    objectName: "devLogPage"
    background: null
    header: UnifiedAppBar { title: "日志数据" }
    Keys.forwardTo: [keys]

    DevLogReader {
        id: reader
        filePath: page.filePath
    }

    AppBackground {
        anchors.fill: parent
    }

    PageLoading {
        anchors.centerIn: parent
        visible: reader.loading
    }

    Flickable {
        id: scroll
        anchors.fill: parent
        visible: !reader.loading
        clip: true
        flickableDirection: Flickable.VerticalFlick
        boundsBehavior: Flickable.StopAtBounds
        contentWidth: width
        contentHeight: content.implicitHeight + Ui.dp(32)
        ScrollBar.vertical: ScrollBar {}

        TextEdit {
            id: content
            objectName: "devLogText"
            x: Ui.dp(16)
            y: Ui.dp(16)
            width: scroll.width - Ui.dp(32)
            readOnly: true
            selectByMouse: true
            selectByKeyboard: true
            wrapMode: TextEdit.WrapAnywhere
            textFormat: TextEdit.PlainText
            text: reader.failed ? "无法读取日志文件" : reader.text
            color: reader.failed ? AppColor.themeSecondaryTextColor : AppColor.themeTextColor
            font.pixelSize: Ui.sp(12)
            font.family: "monospace"
        }
    }

    KeyScroller {
        id: keys
        flickable: scroll
    }
}
