pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Queyan.Framework
import Queyan.Platform
import Queyan.Design
import Queyan.Widgets
import Queyan.Reading

// "阅读设置": size, family, colour and background of the reader's text and
// whether translations show. Every change applies at once; there is no
// cancel, every way out keeps the choices.
FocusScope {
    id: dialog

    property string controllerTag
    readonly property ReadingDetailController controller: Registry.find("ReadingDetailController", controllerTag)
    readonly property bool ownBackground: true
    readonly property bool dark: ThemeService.isDarkMode
    readonly property bool large: ScreenUtils.isTablet
    readonly property fontSettings look: controller ? controller.fontSettings : fallbackLook
    property fontSettings fallbackLook
    readonly property bool translations: controller ? controller.showTranslation : true
    readonly property real maxHeight: large ? Ui.dp(600) : Ui.dp(500)
    readonly property real swatch: large ? Ui.dp(50) : Ui.dp(44)
    // As the reader draws it: white in the dark theme.
    readonly property color previewColour: dark ? FixedColors.white : look.fontColor

    function sized(normal, bigger) { return large ? bigger : normal }

    objectName: "fontSettingsDialog"
    implicitWidth: large ? Ui.dp(480) : Ui.dp(340)
    implicitHeight: Math.min(maxHeight, header.height + body.contentHeight + footer.height)

    Component.onCompleted: Qt.callLater(() => { if (dialog) closeButton.forceActiveFocus(Qt.TabFocusReason) })

    component SectionTitle: RowLayout {
        property string icon
        property string title
        spacing: Ui.dp(8)
        MaterialIcon { name: parent.icon; size: dialog.sized(20, 22); color: DesignTokens.primaryText }
        Text {
            textFormat: Text.PlainText
            text: parent.title
            font.bold: true
            font.pixelSize: Ui.sp(dialog.sized(15, 17))
            color: DesignTokens.tones.textTitle
        }
    }

    component Chip: ChoiceChip {
        id: chip
        property string label
        property bool selected: false
        // The background a colour chip stands for, drawn as its face.
        property color swatch: "transparent"
        property bool filled: false
        signal tapped()
        text: label
        pressable: true
        horizontalRoom: Ui.dp(32)
        fixedHeight: dialog.sized(Ui.dp(38), Ui.dp(44))
        cornerRadius: Ui.dp(12)
        fill: chip.filled ? chip.swatch : chip.selected ? "transparent" : DesignTokens.tones.chip
        gradientShown: !chip.filled && chip.selected
        gradientFrom: DesignTokens.primary
        gradientTo: DesignTokens.secondary
        animated: false
        edgeWidth: chip.filled ? (chip.selected ? 2.5 : 1.5) : (chip.selected ? 2 : 1)
        edge: chip.selected ? DesignTokens.primary : DesignTokens.tones.fieldBorder
        icon: chip.filled && chip.selected ? "check_circle" : ""
        textSize: Ui.sp(dialog.sized(14, 15))
        textWeight: chip.selected && !chip.filled ? Font.Bold : Font.Normal
        ink: chip.filled ? (dialog.controller && dialog.controller.isLight(chip.swatch) ? DesignTokens.withOpacity(FixedColors.black, 0.87) : FixedColors.white)
            : chip.selected ? FixedColors.white : DesignTokens.tones.textMuted
        onActivated: chip.tapped()
    }

    Gradient {
        id: selectedGradient
        orientation: Gradient.Horizontal
        GradientStop { position: 0; color: DesignTokens.primary }
        GradientStop { position: 1; color: DesignTokens.secondary }
    }

    Rectangle {
        anchors.fill: parent
        radius: Ui.dp(32)
        clip: true
        border.width: 1
        border.color: DesignTokens.withOpacity(FixedColors.white, dialog.dark ? 0.1 : 1)
        gradient: Gradient {
            GradientStop { position: 0; color: DesignTokens.tones.card }
            GradientStop { position: 1; color: DesignTokens.tones.sheet }
        }
    }

    Rectangle {
        id: header
        width: parent.width
        height: headerRow.implicitHeight + Ui.dp(32)
        radius: Ui.dp(32)
        gradient: selectedGradient
        // Square lower corners under the body.
        Rectangle { anchors { left: parent.left; right: parent.right; bottom: parent.bottom } height: parent.radius; gradient: selectedGradient }
        RowLayout {
            id: headerRow
            anchors { left: parent.left; right: parent.right; verticalCenter: parent.verticalCenter; margins: Ui.dp(20) }
            spacing: Ui.dp(12)
            Rectangle {
                implicitWidth: Ui.dp(40); implicitHeight: Ui.dp(40); radius: Ui.dp(12)
                color: DesignTokens.withOpacity(FixedColors.white, 0.2)
                MaterialIcon { anchors.centerIn: parent; name: "palette"; size: 22; color: FixedColors.white }
            }
            Text {
                Layout.fillWidth: true
                textFormat: Text.PlainText
                text: "阅读设置"
                color: FixedColors.white
                font.bold: true
                font.pixelSize: Ui.sp(dialog.sized(18, 20))
            }
            TapArea {
                id: closeButton
                objectName: "fontSettingsClose"
                implicitWidth: Ui.dp(36); implicitHeight: Ui.dp(36); ringRadius: Ui.dp(18)
                onTapped: Navigator.back()
                MaterialIcon { anchors.centerIn: parent; name: "close"; size: 22; color: FixedColors.white }
                AppToolTip { visible: closeButton.containsMouse; text: "关闭" }
            }
        }
    }

    Flickable {
        id: body
        anchors { left: parent.left; right: parent.right; top: header.bottom; bottom: footer.top }
        contentHeight: sections.implicitHeight + Ui.dp(40)
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        ScrollBar.vertical: ScrollBar {}

        ColumnLayout {
            id: sections
            x: Ui.dp(20)
            y: Ui.dp(20)
            width: body.width - Ui.dp(40)
            spacing: Ui.dp(20)

            // Preview.
            Rectangle {
                objectName: "fontPreview"
                Layout.fillWidth: true
                implicitHeight: preview.implicitHeight + Ui.dp(32)
                radius: Ui.dp(16)
                border.width: 1
                border.color: DesignTokens.themeBorderColor
                gradient: Gradient {
                    GradientStop { position: 0; color: DesignTokens.withOpacity(DesignTokens.tones.card, 0.7) }
                    GradientStop { position: 1; color: DesignTokens.withOpacity(DesignTokens.tones.sheet, 0.8) }
                }
                ColumnLayout {
                    id: preview
                    anchors { left: parent.left; right: parent.right; verticalCenter: parent.verticalCenter; margins: Ui.dp(16) }
                    spacing: Ui.dp(8)
                    RowLayout {
                        spacing: Ui.dp(6)
                        MaterialIcon { name: "visibility"; size: 18; color: DesignTokens.primaryText }
                        Text { textFormat: Text.PlainText; text: "预览效果"; color: DesignTokens.primaryText; font.pixelSize: Ui.sp(14); font.bold: true }
                    }
                    Text {
                        objectName: "previewRuzezon"
                        Layout.fillWidth: true
                        wrapMode: Text.Wrap
                        textFormat: Text.PlainText
                        text: "俄语示例: Здравствуйте!"
                        color: dialog.previewColour
                        lineHeight: 1.6
                        font.pixelSize: Ui.sp(dialog.look.fontSize)
                        readonly property string family: dialog.controller ? dialog.controller.familyFor(dialog.look.fontFamily) : ""
                        font.family: family.length > 0 ? family : Qt.application.font.family
                    }
                    Text {
                        Layout.fillWidth: true
                        wrapMode: Text.Wrap
                        textFormat: Text.PlainText
                        text: "中文示例: 你好，世界！"
                        color: DesignTokens.withOpacity(dialog.previewColour, 0.7)
                        lineHeight: 1.6
                        font.pixelSize: Ui.sp(dialog.look.fontSize)
                    }
                }
            }

            // Size.
            ColumnLayout {
                Layout.fillWidth: true
                SectionTitle { icon: "format_size"; title: "字体大小" }
                RowLayout {
                    Layout.fillWidth: true
                    Text {
                        objectName: "fontSizeLabel"
                        textFormat: Text.PlainText
                        text: String(Math.trunc(dialog.look.fontSize))
                        color: DesignTokens.primaryText
                        font.bold: true
                        font.pixelSize: Ui.sp(dialog.sized(16, 18))
                        Layout.minimumWidth: Ui.dp(28)
                    }
                    Slider {
                        id: sizeSlider
                        objectName: "fontSizeSlider"
                        Layout.fillWidth: true
                        from: 14
                        to: 30
                        stepSize: 1
                        snapMode: Slider.SnapAlways
                        value: dialog.look.fontSize
                        onMoved: if (dialog.controller) dialog.controller.updateFontSize(value)
                    }
                }
            }

            // Family.
            ColumnLayout {
                Layout.fillWidth: true
                SectionTitle { icon: "font_download"; title: "字体样式" }
                Flow {
                    Layout.fillWidth: true
                    spacing: Ui.dp(10)
                    Repeater {
                        model: ["默认字体", "MarckScript"]
                        Chip {
                            required property string modelData
                            required property int index
                            objectName: "fontFamily_" + index
                            label: modelData
                            selected: dialog.look.fontFamily === modelData
                            onTapped: if (dialog.controller) dialog.controller.updateFontFamily(modelData)
                        }
                    }
                }
            }

            // Colour.
            ColumnLayout {
                Layout.fillWidth: true
                SectionTitle { icon: "color_lens"; title: "字体颜色" }
                Flow {
                    Layout.fillWidth: true
                    spacing: Ui.dp(12)
                    Repeater {
                        // "紫色" is the primary colour of the moment the section is drawn.
                        model: [FixedColors.black, FixedColors.blue49, FixedColors.green52, DesignTokens.primary]
                        TapArea {
                            id: swatch
                            required property color modelData
                            required property int index
                            readonly property bool selected: Qt.colorEqual(dialog.look.fontColor, modelData)
                            objectName: "fontColor_" + index
                            implicitWidth: dialog.swatch
                            implicitHeight: dialog.swatch
                            ringRadius: Ui.dp(12)
                            onTapped: if (dialog.controller) dialog.controller.updateFontColor(modelData)
                            Rectangle {
                                anchors.fill: parent
                                radius: Ui.dp(12)
                                color: swatch.modelData
                                border.width: swatch.selected ? 3 : 2
                                border.color: swatch.selected ? FixedColors.white : DesignTokens.tones.fieldBorder
                                Behavior on border.width { NumberAnimation { duration: 200 } }
                            }
                            MaterialIcon { visible: swatch.selected; anchors.centerIn: parent; name: "check"; size: 22; color: FixedColors.white }
                        }
                    }
                }
            }

            // Background.
            ColumnLayout {
                Layout.fillWidth: true
                SectionTitle { icon: "palette"; title: "背景主题" }
                Flow {
                    Layout.fillWidth: true
                    spacing: Ui.dp(10)
                    Repeater {
                        model: [{ label: "默认", fill: FixedColors.white }, { label: "米黄", fill: FixedColors.cream96 },
                            { label: "护眼绿", fill: FixedColors.green95 }, { label: "深色", fill: FixedColors.slate29 }]
                        Chip {
                            required property var modelData
                            required property int index
                            objectName: "background_" + index
                            label: modelData.label
                            filled: true
                            swatch: modelData.fill
                            selected: Qt.colorEqual(dialog.look.backgroundColor, modelData.fill)
                            onTapped: if (dialog.controller) dialog.controller.updateBackgroundColor(modelData.fill)
                        }
                    }
                }
            }

            // Translations.
            Rectangle {
                Layout.fillWidth: true
                implicitHeight: toggleRow.implicitHeight + Ui.dp(24)
                radius: Ui.dp(16)
                color: "transparent"
                border.width: 1
                border.color: DesignTokens.themeBorderColor
                RowLayout {
                    id: toggleRow
                    anchors { left: parent.left; right: parent.right; verticalCenter: parent.verticalCenter; margins: Ui.dp(12) }
                    spacing: Ui.dp(12)
                    Rectangle {
                        readonly property color tint: dialog.translations ? DesignTokens.primaryText : DesignTokens.tones.textMuted
                        implicitWidth: Ui.dp(40); implicitHeight: Ui.dp(40); radius: Ui.dp(12)
                        color: DesignTokens.withOpacity(tint, 0.12)
                        MaterialIcon { anchors.centerIn: parent; name: "translate"; size: 22; color: parent.tint }
                    }
                    ColumnLayout {
                        Layout.fillWidth: true
                        spacing: Ui.dp(2)
                        Text { textFormat: Text.PlainText; text: "显示中文翻译"; color: DesignTokens.tones.textTitle; font.pixelSize: Ui.sp(15); font.bold: true }
                        Text { Layout.fillWidth: true; wrapMode: Text.Wrap; textFormat: Text.PlainText; text: "隐藏翻译可提升专注度"; color: DesignTokens.tones.textMuted; font.pixelSize: Ui.sp(12) }
                    }
                    Switch {
                        objectName: "translationSwitch"
                        checked: dialog.translations
                        // Any change flips the reader's flag; the switch's own value is not used.
                        onToggled: if (dialog.controller) dialog.controller.toggleShowTranslation()
                    }
                }
            }
        }
    }

    RowLayout {
        id: footer
        anchors { left: parent.left; right: parent.right; bottom: parent.bottom; margins: Ui.dp(20) }
        height: implicitHeight
        spacing: Ui.dp(12)
        DialogButton {
            objectName: "fontSettingsReset"
            Layout.fillWidth: true
            Layout.preferredWidth: 1
            text: "恢复默认"
            onTapped: if (dialog.controller) dialog.controller.resetFontSettings()
        }
        DialogButton {
            objectName: "fontSettingsDone"
            Layout.fillWidth: true
            Layout.preferredWidth: 1
            text: "完成"
            filled: true
            onTapped: Navigator.back()
        }
    }
}
