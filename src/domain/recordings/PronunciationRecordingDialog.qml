import QtQuick
import Queyan.Framework
import Queyan.Design
import Queyan.Domain.Recordings

// The modal dialog in which the user records a word and uploads it. It shows
// what the shared controller is doing and hands it the buttons; it closes
// once the upload succeeded, or when the user cancels. Closed otherwise (Esc),
// it cancels a recording that runs and gives up one that waits.
Item {
    id: dialog

    property bool isDarkMode: ThemeService.isDarkMode
    property string wordText

    readonly property WordPronunciationController controller: Registry.find("WordPronunciationController")
    readonly property string phase: !controller ? "idle"
                                    : controller.isUploading ? "uploading"
                                    : controller.isRecording ? "recording"
                                    : controller.hasPendingUpload ? "failed" : "idle"
    property bool busy: false
    property bool closing: false

    function close() {
        if (closing)
            return
        closing = true
        Navigator.back()
    }
    // Runs `request` (a controller task) with the buttons waiting; `then` gets its answer.
    function run(request, then) {
        busy = true
        request.then(answer => {
            if (dialog.closing)
                return
            dialog.busy = false
            then(answer)
        })
    }

    objectName: "pronunciationRecordingDialog"
    implicitWidth: panel.implicitWidth
    implicitHeight: panel.implicitHeight

    PronunciationRecordingPanel {
        id: panel
        anchors.fill: parent
        phase: dialog.phase
        wordText: dialog.wordText
        isDarkMode: dialog.isDarkMode
        durationSeconds: dialog.controller ? dialog.controller.recordingDuration : 0
        progress: dialog.controller ? dialog.controller.uploadProgress : 0
        busy: dialog.busy

        onStartRequested: if (dialog.controller) dialog.controller.record()
        onFinishRequested: dialog.run(dialog.controller.finishAndUpload(), () => {
            if (!dialog.controller.hasPendingUpload)
                dialog.close()
        })
        onRetryRequested: dialog.run(dialog.controller.uploadAgain(), uploaded => {
            if (uploaded || !dialog.controller.hasPendingUpload)
                dialog.close()
        })
        onCancelRequested: {
            if (dialog.phase === "recording") {
                dialog.run(dialog.controller.cancel(), () => dialog.close())
                return
            }
            if (dialog.phase === "failed")
                dialog.controller.discardRecording()
            dialog.close()
        }
    }

    Component.onDestruction: if (controller && !closing) controller.abandonRecording()
}
