import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Dialogs
import QtQuick.Layouts
import Queyan.Framework
import Queyan.Design

// The share dialog's content. It only says what the user chose; ShareUtils
// carries the choice out once the dialog has closed. Closing without a
// choice means dismissed.
Item {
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
    implicitWidth: Ui.dp(380)
    implicitHeight: column.implicitHeight + Ui.dp(48)

    ColumnLayout {
        id: column
        anchors { fill: parent; margins: Ui.dp(24) }
        spacing: Ui.dp(12)

        Label {
            objectName: "shareDialogTitle"
            Layout.fillWidth: true
            text: dialog.subject.length > 0 ? dialog.subject : "分享"
            font.pixelSize: Ui.sp(20)
            font.bold: true
            elide: Text.ElideRight
        }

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

        Label {
            objectName: "shareDialogFiles"
            visible: dialog.forFiles
            Layout.fillWidth: true
            text: dialog.fileNames.join("\n")
            opacity: 0.75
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
                readOnly: true
                selectByMouse: true
                wrapMode: TextEdit.Wrap
                background: null
            }
        }

        Flow {
            Layout.fillWidth: true
            Layout.topMargin: Ui.dp(4)
            spacing: Ui.dp(8)

            Button {
                objectName: "shareDialogSave"
                visible: dialog.forFiles
                text: "保存到…"
                onClicked: folderDialog.open()
            }
            Button {
                objectName: "shareDialogCopy"
                highlighted: true
                text: "复制"
                onClicked: dialog.choose("copy")
            }
            Button {
                objectName: "shareDialogOpen"
                visible: dialog.forFiles
                text: "打开"
                onClicked: dialog.choose("open")
            }
            Button {
                objectName: "shareDialogShowInFolder"
                visible: dialog.forFiles
                text: "在文件夹中显示"
                onClicked: dialog.choose("showInFolder")
            }
            Button {
                objectName: "shareDialogCancel"
                flat: true
                text: "取消"
                onClicked: Navigator.back()
            }
        }
    }

    FolderDialog {
        id: folderDialog
        title: "保存到…"
        onAccepted: dialog.choose("save", { folder: selectedFolder })
    }
}
