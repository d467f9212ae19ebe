pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Queyan.Framework
import Queyan.Design
import Queyan.Widgets
import Queyan.Settings

// Picks one colour from the preset grid or with the hue, saturation and
// lightness sliders. "确定" hands it to `receiver.choose(row, colour)` and
// closes; "取消", the close button and Esc close without it.
//   Navigator.showDialog(Qt.resolvedUrl("SimpleColorPickerDialog.qml"),
//                        {initialColor: c, receiver: draft, row: 0}, {ownBackground: true})
FocusScope {
    id: dialog

    property color initialColor: FixedColors.violet43
    // What takes the colour (the sheet's draft), and the row it is for.
    property QtObject receiver
    property int row
    readonly property SimpleColorPickerState picker: SimpleColorPickerState {
        selectedColor: dialog.initialColor
    }
    readonly property bool ownBackground: true
    readonly property bool dark: ThemeService.isDarkMode
    readonly property color ink: DesignTokens.readable("white", picker.selectedColor, 4.5)

    objectName: "simpleColorPicker"
    implicitWidth: Math.min(Ui.dp(400), (Window.width > 0 ? Window.width : Ui.dp(432)) - Ui.dp(32))
    implicitHeight: content.implicitHeight + Ui.dp(40)

    Component.onCompleted: Qt.callLater(() => { if (buttons) buttons.answerButton.forceActiveFocus(Qt.TabFocusReason) })

    Rectangle {
        anchors.fill: parent
        radius: Ui.dp(20)
        color: DesignTokens.tones.card
        border.width: 1
        border.color: AppColor.themeBorderColor
    }

    ColumnLayout {
        id: content
        anchors { left: parent.left; right: parent.right; top: parent.top; margins: Ui.dp(20) }
        spacing: Ui.dp(16)

        ColorPickerHeader {
            Layout.fillWidth: true
            icon: "colorize"
            title: "选择颜色"
            closeObjectName: "simpleColorPickerClose"
        }

        Grid {
            id: grid
            objectName: "colorPresetGrid"
            Layout.fillWidth: true
            columns: 6
            readonly property real cell: (width - (columns - 1) * spacing) / columns
            spacing: Ui.dp(10)

            Repeater {
                model: dialog.picker.presets

                TapArea {
                    id: swatch
                    required property color modelData
                    required property int index
                    readonly property bool marked: dialog.picker.sameColor(modelData, dialog.picker.selectedColor)

                    objectName: "colorPreset-" + index
                    width: grid.cell
                    height: grid.cell
                    ringRadius: width / 2
                    Accessible.name: dialog.picker.hexTextOf(modelData)
                    onTapped: dialog.picker.selectedColor = modelData

                    BoxShadow {
                        anchors.fill: parent
                        anchors.margins: -margin
                        visible: swatch.marked
                        radius: width / 2
                        blurRadius: Ui.dp(8)
                        color: DesignTokens.withOpacity(swatch.modelData, 0.6)
                    }
                    Rectangle {
                        anchors.fill: parent
                        radius: width / 2
                        color: swatch.modelData
                        border.width: swatch.marked ? Ui.dp(3) : 0
                        border.color: "white"
                    }
                    MaterialIcon {
                        objectName: "colorPresetCheck"
                        anchors.centerIn: parent
                        visible: swatch.marked
                        name: "check"
                        size: 20
                        color: "white"
                    }
                }
            }
        }

        Rectangle {
            objectName: "colorPreviewBar"
            Layout.fillWidth: true
            implicitHeight: Ui.dp(48)
            radius: Ui.dp(12)
            color: dialog.picker.selectedColor

            Text {
                textFormat: Text.PlainText
                objectName: "colorPreviewHex"
                anchors.centerIn: parent
                text: dialog.picker.hexText
                color: dialog.ink
                font.family: "monospace"
                font.bold: true
                font.pixelSize: Ui.sp(16)
            }
        }

        Repeater {
            model: [
                { label: "色相", name: "hue", to: 360, step: 1 },
                { label: "饱和度", name: "saturation", to: 1, step: 0.01 },
                { label: "亮度", name: "lightness", to: 1, step: 0.01 }
            ]

            RowLayout {
                id: sliderRow
                required property var modelData
                Layout.fillWidth: true
                spacing: Ui.dp(12)

                Text {
                    textFormat: Text.PlainText
                    Layout.preferredWidth: Ui.dp(48)
                    text: sliderRow.modelData.label
                    color: AppColor.themeTextColor
                    font.pixelSize: Ui.sp(14)
                }
                Slider {
                    id: slider
                    objectName: "colorSlider-" + sliderRow.modelData.name
                    Layout.fillWidth: true
                    from: 0
                    to: sliderRow.modelData.to
                    stepSize: sliderRow.modelData.step
                    snapMode: Slider.SnapAlways
                    value: dialog.picker[sliderRow.modelData.name]
                    Material.accent: dialog.picker.selectedColor
                    Accessible.name: sliderRow.modelData.label
                    onMoved: {
                        const name = sliderRow.modelData.name
                        if (name === "hue")
                            dialog.picker.setHue(value)
                        else if (name === "saturation")
                            dialog.picker.setSaturation(value)
                        else
                            dialog.picker.setLightness(value)
                        // Read back from the colour: on black or white the hue has no effect.
                        value = Qt.binding(() => dialog.picker[sliderRow.modelData.name])
                    }

                    FocusRing { shown: slider.visualFocus; cornerRadius: Ui.dp(8) }
                }
            }
        }

        ColorPickerButtons {
            id: buttons
            Layout.fillWidth: true
            answer: "确定"
            fill: dialog.picker.selectedColor
            cancelObjectName: "simpleColorPickerCancel"
            answerObjectName: "simpleColorPickerConfirm"
            onAnswered: {
                if (dialog.receiver)
                    dialog.receiver.choose(dialog.row, dialog.picker.selectedColor)
                Navigator.back()
            }
        }
    }
}
