import QtQuick
import QtQuick.Controls
import Queyan.Design
import Queyan.Domain.Recordings

// The word recordings tab of a word nobody recorded yet, and the recording
// dialog's four contents: start, recording (65 s), uploading (99 %) and a
// failed upload that keeps its recording.
Window {
    width: 1280; height: 900
    color: ThemeService.isDarkMode ? "#16161E" : "#F3F1FA"

    WordPronunciationTab {
        x: 24; y: 24
        width: 420; height: 350
        wordId: ""
        wordText: "книга"
    }
    Grid {
        x: 468; y: 24
        columns: 2
        spacing: 24
        Repeater {
            model: [{ phase: "idle" }, { phase: "recording" }, { phase: "uploading" }, { phase: "failed" }]
            PronunciationRecordingPanel {
                required property var modelData
                width: 370
                phase: modelData.phase
                wordText: "книга"
                isDarkMode: ThemeService.isDarkMode
                durationSeconds: 65
                progress: 0.999
            }
        }
    }
}
