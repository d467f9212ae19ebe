import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Queyan.Design
import Queyan.Speech

// The voice-pack prompts: the download dialog before a run, and the variant
// prompt while its pack downloads.
Window {
    width: 880; height: 620
    color: "#8A000000"
    Material.theme: ThemeService.isDarkMode ? Material.Dark : Material.Light

    Row {
        anchors.centerIn: parent
        spacing: 40

        Repeater {
            model: [
                { body: "离线语音具备以下优势：\n• 更快：本地合成，无需网络等待\n• 真人质感：更自然的语音表现\n• 免费：下载后可永久免费使用，下载仅需约 2 分钟\n\n需要下载以下离线语音包：ru, zh。\n是否现在开始下载？\n（可在 设置 → 离线TTS 中查看进度，下载过程中，请勿退出app）",
                  busy: false, progress: 0 },
                { body: "需要下载备用模型（zh_alt）后才能使用：中文\n\n离线语音优势：\n• 更快：本地合成，无需网络等待\n• 真人质感：更自然的语音表现\n• 免费：下载后可永久免费使用\n\n提示：此为非必要备用模型，下载约需 2 分钟，可稍后在 设置 → 离线TTS 中下载。",
                  busy: true, progress: 0.42 }
            ]
            delegate: Pane {
                required property var modelData
                Material.elevation: 6
                padding: 0
                background: Rectangle { radius: 16; color: Material.dialogColor }
                VoicePackDialog {
                    width: 380
                    height: implicitHeight
                    dialog: QtObject {
                        readonly property string title: "离线语音未就绪"
                        readonly property string body: modelData.body
                        readonly property bool showProgress: modelData.busy
                        readonly property string progressText: "正在下载（中文）" + Math.round(modelData.progress * 100) + "%"
                        readonly property real progressValue: modelData.progress
                        readonly property bool laterEnabled: true
                        readonly property bool mainEnabled: !modelData.busy
                        readonly property string mainText: modelData.busy ? "下载中…" : "开始下载"
                        function later() {}
                        function start() {}
                    }
                }
            }
        }
    }
}
