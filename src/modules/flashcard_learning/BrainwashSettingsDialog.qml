import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Queyan.Framework
import Queyan.Design
import Queyan.Widgets
import Queyan.Speech
import Queyan.FlashcardLearning

// The hands-free loop's dialog: the repeat count (locked while the loop
// runs) and the speed (always open, taking effect from the next clip),
// start and stop, and while it runs the word being spoken. A tap outside
// closes it and leaves the loop running; the loop's end closes it too.
AppDialog {
    id: dialog

    required property FlashcardController controller
    readonly property bool running: controller.loop.isBrainwashMode
    readonly property int repeatCount: controller.loop.repeatCount
    readonly property double speed: controller.loop.playbackSpeed
    // Re-read whenever the loop reports.
    readonly property backgroundPlaybackInfo status: {
        controller.loop.currentWordIndex
        controller.loop.currentRepeat
        controller.loop.isPlayingRuzezon
        return controller.loop.getBackgroundPlaybackInfo()
    }
    readonly property var spokenCard: {
        controller.loop.currentWordIndex
        return controller.cardAt(controller.loop.currentWordIndex)
    }

    objectName: "brainwashDialog"
    title: running ? "洗脑进行中" : "单词洗脑"
    icon: "psychology"
    initialFocus: running ? stop : start
    implicitWidth: Ui.dp(300) + 2 * Ui.dp(24)

    Connections {
        target: dialog.controller ? dialog.controller.loop : null
        function onRanOut() { Navigator.back() }
    }

    Flickable {
        Layout.preferredWidth: Ui.dp(300)
        Layout.preferredHeight: Math.min(content.implicitHeight, Ui.dp(440))
        contentHeight: content.implicitHeight
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        interactive: contentHeight > height

        ColumnLayout {
            id: content
            width: parent.width
            spacing: Ui.dp(12)

            // The word being spoken.
            ColumnLayout {
                objectName: "brainwashProgress"
                visible: dialog.running
                Layout.fillWidth: true
                spacing: Ui.dp(10)

                Text {
                    objectName: "brainwashPreparing"
                    visible: dialog.spokenCard === null
                    Layout.alignment: Qt.AlignHCenter
                    text: "准备中..."
                    textFormat: Text.PlainText
                    color: AppColor.themeSecondaryTextColor
                    font.pixelSize: Ui.sp(14)
                }
                RowLayout {
                    visible: dialog.spokenCard !== null
                    Layout.fillWidth: true
                    Text {
                        objectName: "brainwashPosition"
                        Layout.fillWidth: true
                        text: (dialog.controller.loop.currentWordIndex + 1) + "/" + dialog.controller.cardCount
                        textFormat: Text.PlainText
                        color: AppColor.themeTextColor
                        font.pixelSize: Ui.sp(14)
                        font.bold: true
                    }
                    MaterialIcon {
                        objectName: "brainwashWakeLock"
                        visible: dialog.status.isWakelockEnabled
                        name: "screen_lock_portrait"
                        size: 16
                        color: DesignTokens.readable(FixedColors.green57, AppColor.themeCardColor, 3)
                    }
                    Text {
                        objectName: "brainwashPass"
                        text: (dialog.controller.loop.currentRepeat + 1) + "/" + dialog.repeatCount + "次"
                        textFormat: Text.PlainText
                        color: AppColor.themeSecondaryTextColor
                        font.pixelSize: Ui.sp(13)
                    }
                }
                ProgressBar {
                    objectName: "brainwashBar"
                    visible: dialog.spokenCard !== null
                    Layout.fillWidth: true
                    from: 0
                    to: 1
                    value: dialog.status.totalLength < 1 ? 0 : dialog.status.currentIndex / dialog.status.totalLength
                }
                RowLayout {
                    visible: dialog.spokenCard !== null
                    Layout.fillWidth: true
                    spacing: Ui.dp(8)
                    SpokenPanel {
                        objectName: "brainwashRuzezonPanel"
                        label: "俄"
                        text: dialog.spokenCard ? dialog.spokenCard.word : ""
                        tint: FixedColors.blue42
                        speaking: dialog.controller.loop.isPlayingRuzezon
                    }
                    SpokenPanel {
                        objectName: "brainwashChinesePanel"
                        label: "中"
                        text: dialog.spokenCard ? dialog.spokenCard.translation : ""
                        tint: FixedColors.green46
                        speaking: !dialog.controller.loop.isPlayingRuzezon
                    }
                }
                Rectangle { Layout.fillWidth: true; implicitHeight: 1; color: AppColor.themeBorderColor }
            }

            // The settings.
            SettingRow { icon: "repeat"; label: "次数"; value: dialog.repeatCount + "次" }
            Slider {
                id: repeatSlider
                objectName: "brainwashRepeatSlider"
                Layout.fillWidth: true
                from: 1
                to: 10
                stepSize: 1
                snapMode: Slider.SnapAlways
                value: dialog.repeatCount
                enabled: !dialog.running
                onMoved: dialog.controller.loop.repeatCount = Math.round(value)
                AppToolTip { visible: repeatSlider.pressed; text: Math.round(repeatSlider.value) + "次" }
            }
            SettingRow { icon: "speed"; label: "速度"; value: FlashcardPage.speedText(dialog.speed) }
            Slider {
                id: speedSlider
                objectName: "brainwashSpeedSlider"
                Layout.fillWidth: true
                from: 0.5
                to: 2.0
                stepSize: 0.1
                snapMode: Slider.SnapAlways
                value: dialog.speed
                onMoved: dialog.controller.loop.playbackSpeed = Math.round(value * 10) / 10
                AppToolTip { visible: speedSlider.pressed; text: FlashcardPage.speedText(speedSlider.value) }
            }
            Flow {
                Layout.fillWidth: true
                spacing: Ui.dp(8)
                Repeater {
                    model: [{ label: "慢速", speed: 0.75 }, { label: "正常", speed: 1.0 },
                            { label: "快速", speed: 1.25 }, { label: "极速", speed: 1.5 }]
                    delegate: TapArea {
                        id: preset
                        required property var modelData
                        required property int index
                        readonly property bool chosen: FlashcardPage.presetChosen(dialog.speed, modelData.speed)
                        objectName: "brainwashPreset_" + index
                        width: chip.implicitWidth + Ui.dp(24)
                        height: chip.implicitHeight + Ui.dp(12)
                        ringRadius: height / 2
                        onTapped: dialog.controller.loop.playbackSpeed = modelData.speed
                        Rectangle {
                            anchors.fill: parent
                            radius: height / 2
                            color: preset.chosen ? DesignTokens.primary : DesignTokens.withOpacity(DesignTokens.primary, 0.08)
                            border.width: 1
                            border.color: DesignTokens.withOpacity(DesignTokens.primary, 0.4)
                        }
                        Text {
                            id: chip
                            anchors.centerIn: parent
                            text: preset.modelData.label
                            textFormat: Text.PlainText
                            color: preset.chosen ? "white" : DesignTokens.primaryText
                            font.pixelSize: Ui.sp(13)
                            font.bold: preset.chosen
                        }
                    }
                }
            }
        }
    }

    buttons: [
        DialogButton {
            id: stop
            objectName: "brainwashCancel"
            text: dialog.running ? "停止" : "取消"
            danger: dialog.running
            onTapped: {
                if (dialog.running)
                    dialog.controller.loop.stopBrainwash()
                Navigator.back()
            }
        },
        DialogButton {
            id: start
            objectName: "brainwashStart"
            visible: !dialog.running
            text: "开始"
            icon: "play_arrow"
            filled: true
            onTapped: dialog.controller.startBrainwash()
        }
    ]

    component SettingRow: RowLayout {
        property string icon
        property string label
        property string value
        Layout.fillWidth: true
        spacing: Ui.dp(8)
        MaterialIcon { name: parent.icon; size: 20; color: DesignTokens.primaryText }
        Text {
            Layout.fillWidth: true
            text: parent.label
            textFormat: Text.PlainText
            color: AppColor.themeTextColor
            font.pixelSize: Ui.sp(14)
        }
        Text {
            text: parent.value
            textFormat: Text.PlainText
            color: DesignTokens.primaryText
            font.pixelSize: Ui.sp(14)
            font.bold: true
        }
    }
    component SpokenPanel: Rectangle {
        id: spoken
        property string label
        property string text
        property color tint
        property bool speaking
        Layout.fillWidth: true
        Layout.preferredWidth: 1
        implicitHeight: spokenColumn.implicitHeight + Ui.dp(16)
        radius: Ui.dp(10)
        color: speaking ? tint : DesignTokens.withOpacity(tint, 0.1)
        ColumnLayout {
            id: spokenColumn
            anchors { left: parent.left; right: parent.right; verticalCenter: parent.verticalCenter; margins: Ui.dp(8) }
            spacing: Ui.dp(4)
            RowLayout {
                spacing: Ui.dp(4)
                Text {
                    text: spoken.label
                    textFormat: Text.PlainText
                    color: spoken.speaking ? "white" : DesignTokens.readable(spoken.tint, AppColor.themeCardColor, 4.5)
                    font.pixelSize: Ui.sp(12)
                    font.bold: true
                }
                MaterialIcon { visible: spoken.speaking; name: "volume_up"; size: 14; color: "white" }
            }
            Text {
                Layout.fillWidth: true
                text: spoken.text
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                maximumLineCount: 2
                elide: Text.ElideRight
                color: spoken.speaking ? "white" : AppColor.themeTextColor
                font.pixelSize: Ui.sp(14)
                font.bold: spoken.speaking
            }
        }
    }
}
