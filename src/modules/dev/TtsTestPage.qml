import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Queyan.Framework
import Queyan.Design
import Queyan.Widgets
import Queyan.Dev

// Trying the speech service by hand: the platform engine or the first cloud
// engine, the cloud connection, the caches and stop. What it chooses stays
// the program's speech setting.
Page {
    id: page

    readonly property bool dark: ThemeService.isDarkMode

    objectName: "ttsTestPage"
    background: null
    header: UnifiedAppBar { title: "TTS测试" }
    Keys.forwardTo: [keys]

    TtsTestState { id: state }

    AppBackground {
        anchors.fill: parent
    }

    Flickable {
        id: scroll
        anchors.fill: parent
        clip: true
        flickableDirection: Flickable.VerticalFlick
        boundsBehavior: Flickable.StopAtBounds
        contentWidth: width
        contentHeight: column.implicitHeight + Ui.dp(32)
        ScrollBar.vertical: ScrollBar {}

        ColumnLayout {
            id: column
            x: (scroll.width - width) / 2
            y: Ui.dp(16)
            width: Math.min(scroll.width - Ui.dp(32), Ui.dp(720))
            spacing: Ui.dp(12)

            Rectangle {
                Layout.fillWidth: true
                implicitHeight: statusText.implicitHeight + Ui.dp(24)
                radius: Ui.dp(12)
                color: AppColor.themeCardColor
                border.width: 1
                border.color: AppColor.themeBorderColor
                Text {
                    id: statusText
                    objectName: "ttsTestStatus"
                    x: Ui.dp(12)
                    y: Ui.dp(12)
                    width: parent.width - Ui.dp(24)
                    text: "状态: " + state.status
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    color: AppColor.themeTextColor
                    font.pixelSize: Ui.sp(15)
                }
            }
            Rectangle {
                Layout.fillWidth: true
                implicitHeight: engineColumn.implicitHeight + Ui.dp(24)
                radius: Ui.dp(12)
                color: DesignTokens.withOpacity(DesignTokens.primary, page.dark ? 0.2 : 0.08)
                Column {
                    id: engineColumn
                    x: Ui.dp(12)
                    y: Ui.dp(12)
                    width: parent.width - Ui.dp(24)
                    spacing: Ui.dp(4)
                    Text {
                        objectName: "ttsTestEngine"
                        text: "当前引擎: " + state.engineName
                        textFormat: Text.PlainText
                        color: AppColor.themeTextColor
                        font.pixelSize: Ui.sp(14)
                    }
                    Text {
                        text: "系统TTS可用: " + (state.systemTtsAvailable ? "是" : "否")
                        textFormat: Text.PlainText
                        color: AppColor.themeTextColor
                        font.pixelSize: Ui.sp(14)
                    }
                }
            }
            Text {
                text: "测试文本"
                textFormat: Text.PlainText
                color: AppColor.themeSecondaryTextColor
                font.pixelSize: Ui.sp(12)
            }
            FormTextArea {
                objectName: "ttsTestField"
                Layout.fillWidth: true
                Layout.maximumHeight: Ui.dp(96)
                placeholderText: "输入要测试的文本..."
                wrapMode: TextEdit.Wrap
                text: state.text
                color: AppColor.themeTextColor
                Accessible.name: "测试文本"
                onTextChanged: if (text !== state.text) state.text = text
            }
            RowLayout {
                Layout.fillWidth: true
                spacing: Ui.dp(12)
                TtsTestButton {
                    Layout.fillWidth: true
                    text: "俄语"
                    onTapped: state.useRussian()
                }
                TtsTestButton {
                    Layout.fillWidth: true
                    text: "中文"
                    onTapped: state.useChinese()
                }
            }
            TtsTestButton {
                objectName: "ttsTestSystem"
                Layout.fillWidth: true
                text: "测试系统TTS"
                icon: "volume_up"
                busy: state.testing
                enabled: !state.testing
                onTapped: state.testSystem()
            }
            TtsTestButton {
                objectName: "ttsTestCloud"
                Layout.fillWidth: true
                text: "测试Edge TTS"
                icon: "cloud"
                busy: state.testing
                enabled: !state.testing
                onTapped: state.testCloud()
            }
            RowLayout {
                Layout.fillWidth: true
                spacing: Ui.dp(12)
                TtsTestButton {
                    objectName: "ttsTestConnection"
                    Layout.fillWidth: true
                    text: "测试连接"
                    icon: "wifi"
                    outlined: true
                    onTapped: state.testConnectionNow()
                }
                TtsTestButton {
                    objectName: "ttsTestClearCache"
                    Layout.fillWidth: true
                    text: "清理缓存"
                    icon: "clear"
                    outlined: true
                    onTapped: state.clearCacheNow()
                }
            }
            TtsTestButton {
                objectName: "ttsTestStop"
                Layout.fillWidth: true
                text: "停止播放"
                icon: "stop"
                fill: FixedColors.red56
                onTapped: state.stopNow()
            }
        }
    }

    KeyScroller {
        id: keys
        flickable: scroll
    }
}
