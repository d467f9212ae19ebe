import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Queyan.Design
import Queyan.Widgets
import Queyan.Domain.Recordings

// What the recording dialog shows for one state: "idle" (start), "recording"
// (the pulse and the time), "uploading" (the progress) or "failed" (the
// upload failed; the recording waits to be sent again). Its buttons only
// signal; the dialog acts on them.
Rectangle {
    id: panel

    property string phase: "idle"
    property string wordText
    property bool isDarkMode: ThemeService.isDarkMode
    property int durationSeconds: 0
    property real progress: 0
    // A button's request runs: the buttons wait for it.
    property bool busy: false

    signal startRequested()
    signal cancelRequested()
    signal finishRequested()
    signal retryRequested()

    readonly property color recordingRed: FixedColors.red53
    readonly property color grey: AppColor.themeSecondaryTextColor
    // 0 → 1 → 0 each second while recording.
    property real pulse: 0

    objectName: "recordingPanel"
    implicitWidth: Ui.dp(340)
    implicitHeight: column.implicitHeight + Ui.dp(48)
    radius: Ui.dp(20)
    color: DesignTokens.tonesFor(isDarkMode).card

    SequentialAnimation on pulse {
        running: panel.phase === "recording" && panel.visible
        loops: Animation.Infinite
        NumberAnimation { from: 0; to: 1; duration: 1000; easing.type: Easing.InOutQuad }
        NumberAnimation { from: 1; to: 0; duration: 1000; easing.type: Easing.InOutQuad }
    }

    component ActionButton: Button {
        id: action
        property string iconName
        property bool filled: false
        enabled: !panel.busy
        highlighted: filled
        flat: !filled
        Material.accent: DesignTokens.primary
        Material.foreground: filled ? "white" : AppColor.themeTextColor
        icon.source: ""
        contentItem: Row {
            spacing: Ui.dp(6)
            MaterialIcon {
                anchors.verticalCenter: parent.verticalCenter
                visible: action.iconName !== ""
                name: action.iconName
                size: 18
                color: action.filled ? "white" : AppColor.themeTextColor
            }
            Text {
                textFormat: Text.PlainText
                anchors.verticalCenter: parent.verticalCenter
                text: action.text
                font.pixelSize: Ui.sp(15)
                color: action.filled ? "white" : AppColor.themeTextColor
            }
        }
        background: Rectangle {
            implicitHeight: Ui.dp(40)
            radius: Ui.dp(12)
            color: action.filled ? DesignTokens.primary : "transparent"
            opacity: action.enabled ? 1 : 0.5
            border.width: action.filled ? 0 : 1
            border.color: AppColor.themeBorderColor
        }
        Keys.onReturnPressed: clicked()
        Keys.onEnterPressed: clicked()
        FocusRing { shown: action.visualFocus; cornerRadius: Ui.dp(12) }
    }

    ColumnLayout {
        id: column
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.margins: Ui.dp(24)
        spacing: Ui.dp(16)

        Text {
            textFormat: Text.PlainText
            Layout.fillWidth: true
            text: "录制发音"
            horizontalAlignment: Text.AlignHCenter
            font.pixelSize: Ui.sp(22)
            font.bold: true
            color: AppColor.themeTextColor
        }
        Text {
            objectName: "recordingWord"
            Layout.fillWidth: true
            text: "单词: " + panel.wordText
            textFormat: Text.PlainText
            horizontalAlignment: Text.AlignHCenter
            elide: Text.ElideRight
            font.pixelSize: Ui.sp(15)
            color: panel.grey
        }

        // The circle of the idle, recording and failed contents.
        Rectangle {
            objectName: "recordingCircle"
            visible: panel.phase !== "uploading"
            Layout.alignment: Qt.AlignHCenter
            Layout.preferredWidth: Ui.dp(120)
            Layout.preferredHeight: Ui.dp(120)
            radius: width / 2
            color: panel.phase === "recording" ? DesignTokens.withOpacity(panel.recordingRed, 0.2 + 0.3 * panel.pulse)
                 : panel.phase === "failed" ? DesignTokens.withOpacity(panel.recordingRed, 0.1)
                 : DesignTokens.withOpacity(DesignTokens.primary, 0.1)
            MaterialIcon {
                anchors.centerIn: parent
                name: panel.phase === "failed" ? "cloud_off" : panel.phase === "recording" ? "mic" : "mic_none"
                size: 60
                // Apart from the circle's red, so it stands out when the pulse is strongest.
                color: panel.phase === "idle" ? DesignTokens.themeColor
                     : panel.isDarkMode ? Qt.lighter(panel.recordingRed, 1.35) : Qt.darker(panel.recordingRed, 1.4)
            }
        }
        Text {
            textFormat: Text.PlainText
            objectName: "recordingTime"
            visible: panel.phase === "recording"
            Layout.fillWidth: true
            horizontalAlignment: Text.AlignHCenter
            text: RecordingTexts.duration(panel.durationSeconds)
            font.pixelSize: Ui.sp(36)
            font.bold: true
            font.family: "DejaVu Sans Mono"
            color: AppColor.themeTextColor
        }
        LoadingAnimation {
            visible: panel.phase === "uploading"
            Layout.alignment: Qt.AlignHCenter
            type: LoadingType.Gif
            size: LoadingSize.Medium
        }
        Text {
            textFormat: Text.PlainText
            objectName: "recordingHint"
            Layout.fillWidth: true
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            text: panel.phase === "recording" ? "正在录音..."
                : panel.phase === "uploading" ? "正在上传..."
                : panel.phase === "failed" ? "上传失败，录音已保留，可以重新上传"
                : "点击开始录音"
            font.pixelSize: Ui.sp(15)
            color: panel.grey
        }
        ColumnLayout {
            visible: panel.phase === "uploading"
            Layout.fillWidth: true
            spacing: Ui.dp(8)
            ProgressBar {
                objectName: "recordingProgressBar"
                Layout.fillWidth: true
                from: 0
                to: 1
                value: panel.progress
                Material.accent: DesignTokens.primary
            }
            Text {
                textFormat: Text.PlainText
                objectName: "recordingProgress"
                Layout.fillWidth: true
                horizontalAlignment: Text.AlignHCenter
                text: RecordingTexts.progress(panel.progress)
                font.pixelSize: Ui.sp(14)
                color: panel.grey
            }
        }

        RowLayout {
            visible: panel.phase !== "uploading"
            Layout.alignment: Qt.AlignHCenter
            spacing: Ui.dp(12)
            ActionButton {
                objectName: "recordingPrimary"
                filled: true
                iconName: panel.phase === "recording" ? "check" : panel.phase === "failed" ? "refresh" : "mic"
                text: panel.phase === "recording" ? "完成并上传" : panel.phase === "failed" ? "重新上传" : "开始录音"
                onClicked: {
                    if (panel.phase === "recording")
                        panel.finishRequested()
                    else if (panel.phase === "failed")
                        panel.retryRequested()
                    else
                        panel.startRequested()
                }
            }
            ActionButton {
                objectName: "recordingCancel"
                iconName: panel.phase === "idle" ? "" : "close"
                text: "取消"
                onClicked: panel.cancelRequested()
            }
        }
    }
}
