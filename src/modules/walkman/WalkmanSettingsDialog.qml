import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Queyan.Framework
import Queyan.Design
import Queyan.Widgets
import Queyan.Platform
import Queyan.Walkman

// The walkman's playback settings: three sliders and four switches, each
// change handed to the controller at once (stored, and applied while
// playing), so there is nothing to save or cancel. It shows the
// controller's settings and moves with them.
FocusScope {
    id: dialog

    readonly property WalkmanController controller: Registry.find("WalkmanController")
    readonly property walkmanConfig config: controller ? controller.config : WalkmanViews.defaultConfig()
    readonly property bool tablet: ScreenUtils.isTablet
    // The frame hides its own panel: the card below is the dialog's shape.
    readonly property bool ownBackground: true
    readonly property bool dark: ThemeService.isDarkMode

    objectName: "walkmanSettingsDialog"
    implicitWidth: Ui.dp(WalkmanViews.dialogWidth(tablet))
    implicitHeight: Math.min(Ui.dp(WalkmanViews.dialogMaxHeight(tablet)),
                             header.height + list.contentHeight + footer.implicitHeight + Ui.dp(24))

    function change(name, value) {
        if (controller)
            controller.updateConfig(WalkmanViews.configWith(config, name, value))
    }

    Component.onCompleted: Qt.callLater(() => {
        if (dialog)
            repeatSlider.forceSliderFocus(Qt.TabFocusReason)
    })

    BoxShadow {
        anchors.fill: card
        anchors.margins: -margin
        radius: card.radius
        blurRadius: Ui.dp(24)
        offsetY: Ui.dp(6)
        color: DesignTokens.withOpacity(DesignTokens.primary, 0.25)
    }
    Rectangle {
        id: card
        objectName: "walkmanSettingsCard"
        anchors.fill: parent
        radius: Ui.dp(24)
        border.width: Ui.dp(2)
        border.color: DesignTokens.withOpacity(DesignTokens.themeBorderColor, 0.8)
        gradient: Gradient {
            GradientStop { position: 0; color: DesignTokens.tones.card }
            GradientStop { position: 1; color: DesignTokens.tones.panelEnd }
        }
    }

    // The band's top corners follow the card; its bottom edge is straight.
    Item {
        id: header
        anchors { left: parent.left; right: parent.right; top: parent.top; margins: Ui.dp(2) }
        height: Ui.dp(64)
        clip: true
        Rectangle {
            width: parent.width
            height: parent.height + radius
            radius: Ui.dp(22)
            gradient: Gradient {
                orientation: Gradient.Horizontal
                GradientStop { position: 0; color: DesignTokens.readable(DesignTokens.primary, "white", 4.5) }
                GradientStop { position: 1; color: DesignTokens.readable(DesignTokens.secondary, "white", 4.5) }
            }
        }
        RowLayout {
            anchors { fill: parent; leftMargin: Ui.dp(18); rightMargin: Ui.dp(10) }
            spacing: Ui.dp(12)
            Rectangle {
                implicitWidth: Ui.dp(36)
                implicitHeight: Ui.dp(36)
                radius: Ui.dp(10)
                color: DesignTokens.withOpacity(FixedColors.white, 0.2)
                MaterialIcon { anchors.centerIn: parent; name: "tune"; size: 20; color: "white" }
            }
            Text {
                objectName: "walkmanSettingsTitle"
                Layout.fillWidth: true
                text: "播放设置"
                textFormat: Text.PlainText
                color: "white"
                font.pixelSize: Ui.sp(18)
                font.weight: Font.DemiBold
            }
            TapArea {
                id: closeButton
                objectName: "walkmanSettingsClose"
                implicitWidth: Ui.dp(40)
                implicitHeight: Ui.dp(40)
                ringRadius: width / 2
                Accessible.name: "关闭"
                onTapped: Navigator.back()
                MaterialIcon { anchors.centerIn: parent; name: "close"; size: 22; color: "white" }
                AppToolTip { visible: closeButton.containsMouse; text: "关闭" }
            }
        }
    }

    Flickable {
        id: list
        anchors { left: parent.left; right: parent.right; top: header.bottom; bottom: footer.top }
        contentHeight: settings.implicitHeight + 2 * Ui.dp(16)
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        interactive: contentHeight > height
        ScrollBar.vertical: ScrollBar {}
        KeyScroller { flickable: list }

        ColumnLayout {
            id: settings
            x: Ui.dp(20)
            y: Ui.dp(16)
            width: list.width - 2 * Ui.dp(20)
            spacing: Ui.dp(16)

            SliderSetting {
                id: repeatSlider
                objectName: "walkmanRepeatSetting"
                icon: "repeat"
                title: "重复次数"
                subtitle: "每个单词朗读的次数"
                from: 1
                to: 10
                step: 1
                value: dialog.config.repeatCount
                label: dialog.config.repeatCount + " 次"
                onMoved: value => dialog.change("repeatCount", value)
            }
            SliderSetting {
                objectName: "walkmanSpeedSetting"
                icon: "speed"
                title: "播放速度"
                subtitle: "调整朗读速度"
                from: 0.5
                to: 2.0
                step: 0.25
                value: dialog.config.playbackSpeed
                label: WalkmanViews.speedLabel(dialog.config.playbackSpeed)
                onMoved: value => dialog.change("playbackSpeed", value)
            }
            SliderSetting {
                objectName: "walkmanIntervalSetting"
                icon: "timer"
                title: "单词间隔"
                subtitle: "两个单词之间的停顿时间"
                from: 0
                to: 5
                step: 1
                value: dialog.config.wordInterval
                label: dialog.config.wordInterval + " 秒"
                onMoved: value => dialog.change("wordInterval", value)
            }
            SwitchSetting {
                objectName: "walkmanAutoPlaySetting"
                icon: "playlist_play"
                title: "自动播放下一个"
                subtitle: "单词播放完成后自动播放下一个"
                checked: dialog.config.autoPlayNext
                onToggled: on => dialog.change("autoPlayNext", on)
            }
            SwitchSetting {
                objectName: "walkmanSpellSetting"
                icon: "spellcheck"
                title: "字母拼读"
                subtitle: "在俄语单词之后按字母拼读"
                checked: dialog.config.spellLettersEnabled
                onToggled: on => dialog.change("spellLettersEnabled", on)
            }
            SwitchSetting {
                objectName: "walkmanSkipExamplesSetting"
                icon: "skip_next"
                title: "跳过例句"
                subtitle: "只播放单词和翻译，不播放例句"
                checked: dialog.config.skipExamples
                onToggled: on => dialog.change("skipExamples", on)
            }
            SwitchSetting {
                objectName: "walkmanOnlyWordSetting"
                icon: "text_fields"
                title: "只朗读俄语"
                subtitle: "只朗读俄语单词，不朗读中文翻译"
                checked: dialog.config.onlyPlayWord
                onToggled: on => dialog.change("onlyPlayWord", on)
            }
        }
    }

    ColumnLayout {
        id: footer
        anchors { left: parent.left; right: parent.right; bottom: parent.bottom; margins: Ui.dp(2) }
        spacing: 0
        Rectangle { Layout.fillWidth: true; implicitHeight: 1; color: DesignTokens.themeBorderColor }
        RowLayout {
            Layout.fillWidth: true
            Layout.margins: Ui.dp(18)
            spacing: Ui.dp(12)
            TapArea {
                objectName: "walkmanRestoreDefaults"
                Layout.fillWidth: true
                Layout.preferredWidth: 1
                implicitHeight: Ui.dp(44)
                ringRadius: Ui.dp(12)
                onTapped: if (dialog.controller) dialog.controller.updateConfig(WalkmanViews.defaultConfig())
                Rectangle {
                    anchors.fill: parent
                    radius: Ui.dp(12)
                    color: "transparent"
                    border.width: 1
                    border.color: DesignTokens.tones.hint
                }
                Text {
                    anchors.centerIn: parent
                    text: "恢复默认"
                    textFormat: Text.PlainText
                    color: AppColor.themeSecondaryTextColor
                    font.pixelSize: Ui.sp(15)
                }
            }
            DialogButton {
                objectName: "walkmanSettingsDone"
                Layout.fillWidth: true
                Layout.preferredWidth: 1
                implicitHeight: Ui.dp(44)
                text: "完成"
                filled: true
                onTapped: Navigator.back()
            }
        }
    }

    // A slider block: the title row, the value label beside the slider, the subtitle.
    component SliderSetting: ColumnLayout {
        id: block
        property string icon
        property string title
        property string subtitle
        property string label
        property real from
        property real to
        property real step
        property real value
        signal moved(real value)
        Layout.fillWidth: true
        spacing: Ui.dp(6)
        RowLayout {
            spacing: Ui.dp(8)
            MaterialIcon { name: block.icon; size: 20; color: DesignTokens.primaryText }
            Text {
                text: block.title
                textFormat: Text.PlainText
                color: AppColor.themeTextColor
                font.pixelSize: Ui.sp(15)
                font.weight: Font.DemiBold
            }
        }
        RowLayout {
            Layout.fillWidth: true
            spacing: Ui.dp(10)
            Text {
                objectName: block.objectName + "Label"
                Layout.preferredWidth: Ui.dp(52)
                text: block.label
                textFormat: Text.PlainText
                color: DesignTokens.primaryText
                font.pixelSize: Ui.sp(15)
                font.bold: true
            }
            Slider {
                id: slider
                objectName: block.objectName + "Slider"
                Layout.fillWidth: true
                from: block.from
                to: block.to
                stepSize: block.step
                snapMode: Slider.SnapAlways
                value: block.value
                Material.accent: DesignTokens.primary
                Accessible.name: block.title
                onMoved: block.moved(value)
            }
        }
        Text {
            Layout.fillWidth: true
            text: block.subtitle
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            color: AppColor.themeSecondaryTextColor
            font.pixelSize: Ui.sp(12)
        }
        function forceSliderFocus(reason) { slider.forceActiveFocus(reason) }
    }

    // A switch row: the icon square (tinted while on), the title over the
    // subtitle, and the switch.
    component SwitchSetting: Rectangle {
        id: row
        property string icon
        property string title
        property string subtitle
        property bool checked
        signal toggled(bool on)
        Layout.fillWidth: true
        implicitHeight: rowLayout.implicitHeight + 2 * Ui.dp(12)
        radius: Ui.dp(14)
        color: DesignTokens.withOpacity(DesignTokens.primary, 0.05)
        RowLayout {
            id: rowLayout
            anchors { left: parent.left; right: parent.right; verticalCenter: parent.verticalCenter; margins: Ui.dp(12) }
            spacing: Ui.dp(12)
            Rectangle {
                implicitWidth: Ui.dp(36)
                implicitHeight: Ui.dp(36)
                radius: Ui.dp(10)
                color: row.checked ? DesignTokens.withOpacity(DesignTokens.primary, 0.15)
                                   : DesignTokens.withOpacity(FixedColors.grey65, 0.1)
                MaterialIcon {
                    anchors.centerIn: parent
                    name: row.icon
                    size: 20
                    color: row.checked ? DesignTokens.primaryText : AppColor.themeSecondaryTextColor
                }
            }
            ColumnLayout {
                Layout.fillWidth: true
                spacing: Ui.dp(2)
                Text {
                    Layout.fillWidth: true
                    text: row.title
                    textFormat: Text.PlainText
                    color: AppColor.themeTextColor
                    font.pixelSize: Ui.sp(15)
                    font.weight: Font.DemiBold
                }
                Text {
                    Layout.fillWidth: true
                    text: row.subtitle
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    color: AppColor.themeSecondaryTextColor
                    font.pixelSize: Ui.sp(12)
                }
            }
            Switch {
                id: toggle
                objectName: row.objectName + "Switch"
                checked: row.checked
                Material.accent: DesignTokens.primary
                Accessible.name: row.title
                onToggled: {
                    row.toggled(checked)
                    // A click broke the binding: show the settings' value again.
                    toggle.checked = Qt.binding(() => row.checked)
                }
                Keys.onReturnPressed: flip()
                Keys.onEnterPressed: flip()
                function flip() {
                    toggle.toggle()
                    toggle.toggled()
                }
            }
        }
    }
}
