import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Queyan.Design
import Queyan.Speech
import Queyan.Widgets

// The speech settings panel: engine, language and voice, the four sliders,
// auto-play, the sample sentence and the reset. Its state reads the
// settings once, when the panel is made.
ColumnLayout {
    id: panel

    readonly property HybridTtsSettingsState settingsState: HybridTtsSettingsState {}
    readonly property SherpaOnnxTtsService offline: settingsState.offlineEngine

    objectName: "hybridTtsSettingsWidget"
    Material.accent: DesignTokens.primary
    spacing: Ui.dp(8)
    Component.onCompleted: settingsState.open()

    // The offline voice pack being downloaded.
    TtsSettingsCard {
        id: downloadCard
        objectName: "ttsDownloadCard"
        Layout.fillWidth: true
        visible: panel.offline !== null && panel.offline.isDownloading
        readonly property real progress: panel.offline ? Math.max(0, Math.min(1, panel.offline.downloadProgress)) : 0

        Row {
            spacing: Ui.dp(8)
            MaterialIcon { name: "download"; size: 20; color: DesignTokens.primaryText }
            Text {
                textFormat: Text.PlainText
                anchors.verticalCenter: parent.verticalCenter
                text: "正在下载离线模型（" + (panel.offline && panel.offline.downloadingModelKey === "ru" ? "俄语" : "中文")
                      + "）" + Math.round(downloadCard.progress * 100) + "%"
                font.pixelSize: Ui.sp(14)
                color: AppColor.themeTextColor
            }
        }
        ProgressBar {
            width: parent.width
            height: Ui.dp(6)
            value: downloadCard.progress
            background: Rectangle { radius: height / 2; color: DesignTokens.withOpacity(DesignTokens.primary, 0.15) }
            contentItem: Item {
                Rectangle {
                    width: parent.width * downloadCard.progress
                    height: parent.height
                    radius: height / 2
                    color: DesignTokens.primary
                }
            }
        }
    }

    Row {
        Layout.topMargin: Ui.dp(4)
        spacing: Ui.dp(8)
        Rectangle { width: Ui.dp(4); height: Ui.dp(18); radius: Ui.dp(2); color: DesignTokens.primary }
        Text {
            textFormat: Text.PlainText
            anchors.verticalCenter: parent.verticalCenter
            text: "语音设置"
            font.pixelSize: Ui.sp(17)
            font.bold: true
            color: AppColor.themeTextColor
        }
    }

    TtsEngineSelector {
        Layout.fillWidth: true
        tiles: panel.settingsState.engineTiles
        onEngineChosen: engine => panel.settingsState.chooseEngine(engine)
    }
    TtsLanguageVoiceSelector {
        Layout.fillWidth: true
        languageLabel: panel.settingsState.languageLabel
        voiceLabel: panel.settingsState.voiceLabel
        onLanguageTapped: panel.settingsState.showLanguagePicker()
        onVoiceTapped: panel.settingsState.showVoicePicker()
    }
    TtsParameterSelector {
        Layout.fillWidth: true
        rate: panel.settingsState.rateValue
        volume: panel.settingsState.volumeValue
        pitch: panel.settingsState.pitchValue
        playbackSpeed: panel.settingsState.playbackSpeedValue
        onRateMoved: percent => panel.settingsState.setRatePercent(percent)
        onVolumeMoved: percent => panel.settingsState.setVolumePercent(percent)
        onPitchMoved: percent => panel.settingsState.setPitchPercent(percent)
        onPlaybackSpeedMoved: percent => panel.settingsState.setPlaybackSpeedPercent(percent)
        onCommitted: panel.settingsState.commitSliders()
    }
    TtsSettingsCard {
        Layout.fillWidth: true
        Layout.bottomMargin: Ui.dp(16)

        TtsPlayControls {
            width: parent.width
            testing: panel.settingsState.testing
            autoPlayEnabled: panel.settingsState.autoPlayEnabled
            onPlayTapped: panel.settingsState.playTest()
            onStopTapped: panel.settingsState.stopTest()
            onAutoPlayToggled: enabled => panel.settingsState.toggleAutoPlay(enabled)
        }
        Button {
            objectName: "ttsResetButton"
            width: parent.width
            flat: true
            contentItem: Item {
                implicitHeight: resetRow.implicitHeight
                Row {
                    id: resetRow
                    anchors.centerIn: parent
                    spacing: Ui.dp(6)
                    MaterialIcon { name: "restore"; size: 20; color: DesignTokens.primaryText }
                    Text {
                        textFormat: Text.PlainText
                        anchors.verticalCenter: parent.verticalCenter
                        text: "恢复默认设置"
                        color: DesignTokens.primaryText
                        font.pixelSize: Ui.sp(14)
                    }
                }
            }
            background: Rectangle {
                radius: Ui.dp(8)
                color: "transparent"
                border.width: Ui.dp(1)
                border.color: DesignTokens.primary
            }
            onClicked: panel.settingsState.resetToDefaults()
        }
    }
}
