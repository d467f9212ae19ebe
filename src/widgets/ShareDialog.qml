import QtQuick
import QtQuick.Controls
import QtQuick.Dialogs
import QtQuick.Layouts
import Queyan.Framework
import Queyan.Design
import Queyan.Widgets

// The share dialog's content. It only says what the user chose; ShareUtils
// carries the choice out once the dialog has closed. Closing without a
// choice means dismissed. "复制" has the focus when it opens.
AppDialog {
    id: dialog

    // "files" or "text"
    property string mode: "text"
    property string subject
    property string text
    property var fileNames: []
    property var fileUrls: []
    property bool previewImage: false

    readonly property bool forFiles: mode === "files"

    function choose(action, extra) {
        const answer = Object.assign({ action: action }, extra || {})
        Navigator.back(answer)
    }

    objectName: "shareDialog"
    title: subject.length > 0 ? subject : "分享"
    titleObjectName: "shareDialogTitle"
    icon: "share"
    initialFocus: copyButton

    Image {
        objectName: "shareDialogImage"
        visible: dialog.forFiles && dialog.previewImage
        Layout.fillWidth: true
        Layout.preferredHeight: visible ? Ui.dp(180) : 0
        source: visible && dialog.fileUrls.length > 0 ? dialog.fileUrls[0] : ""
        sourceSize.height: Ui.dp(360)
        fillMode: Image.PreserveAspectFit
        asynchronous: true
    }

    Text {
        objectName: "shareDialogFiles"
        visible: dialog.forFiles
        Layout.fillWidth: true
        text: dialog.fileNames.join("\n")
        textFormat: Text.PlainText
        color: AppColor.themeSecondaryTextColor
        font.pixelSize: Ui.sp(13)
        maximumLineCount: 4
        elide: Text.ElideMiddle
        wrapMode: Text.WrapAnywhere
    }

    Flickable {
        visible: dialog.text.length > 0
        Layout.fillWidth: true
        Layout.preferredHeight: visible ? Math.min(preview.implicitHeight, Ui.dp(200)) : 0
        clip: true
        ScrollBar.vertical: ScrollBar {}

        TextArea.flickable: TextArea {
            id: preview
            objectName: "shareDialogText"
            text: dialog.text
            textFormat: TextEdit.PlainText
            readOnly: true
            selectByMouse: true
            activeFocusOnTab: false
            wrapMode: TextEdit.Wrap
            color: AppColor.themeTextColor
            background: null
        }
    }

    // More answers than fit in one row: they wrap, in reading order.
    Flow {
        Layout.fillWidth: true
        Layout.topMargin: Ui.dp(4)
        spacing: Ui.dp(8)

        DialogButton {
            objectName: "shareDialogSave"
            visible: dialog.forFiles
            text: "保存到…"
            onTapped: folderDialog.open()
        }
        DialogButton {
            id: copyButton
            objectName: "shareDialogCopy"
            filled: true
            text: "复制"
            onTapped: dialog.choose("copy")
        }
        DialogButton {
            objectName: "shareDialogOpen"
            visible: dialog.forFiles
            text: "打开"
            onTapped: dialog.choose("open")
        }
        DialogButton {
            objectName: "shareDialogShowInFolder"
            visible: dialog.forFiles
            text: "在文件夹中显示"
            onTapped: dialog.choose("showInFolder")
        }
        DialogButton {
            objectName: "shareDialogCancel"
            text: "取消"
            onTapped: Navigator.back()
        }
    }

    FolderDialog {
        id: folderDialog
        objectName: "shareFolderDialog"
        // Made before this dialog is in a window, it would find none and
        // never show.
        parentWindow: dialog.Window.window
        title: "保存到…"
        // Not the folder the program was started in.
        currentFolder: ShareUtils.saveFolder()
        onAccepted: dialog.choose("save", { folder: selectedFolder })
    }
}
