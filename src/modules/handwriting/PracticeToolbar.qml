pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Queyan.Framework
import Queyan.Design
import Queyan.Widgets
import Queyan.Handwriting

// The brush and board settings: size, colour, opacity (not on a phone), grid
// and the board-settings sheet. Atop the canvas one row that scrolls sideways
// when it is wider than the bar; in the narrow side card the sections wrap.
Item {
    id: toolbar

    required property HandwritingPracticeController controller
    required property practiceLayout layout

    readonly property bool wraps: layout.wide

    objectName: "practiceToolbar"
    implicitHeight: wraps ? sections.childrenRect.height + Ui.dp(24) : layout.toolbarHeight

    component Section: Row {
        id: section
        property string icon
        property string caption
        default property alias controls: controlRow.data
        height: Ui.dp(56)
        spacing: Ui.dp(10)
        Column {
            anchors.verticalCenter: parent.verticalCenter
            spacing: Ui.dp(2)
            MaterialIcon {
                anchors.horizontalCenter: parent.horizontalCenter
                name: section.icon
                size: 18
                color: DesignTokens.tones.textMuted
            }
            Text {
                anchors.horizontalCenter: parent.horizontalCenter
                text: section.caption
                textFormat: Text.PlainText
                color: DesignTokens.tones.textMuted
                font.pixelSize: Ui.sp(11)
            }
        }
        Row {
            id: controlRow
            anchors.verticalCenter: parent.verticalCenter
            spacing: Ui.dp(6)
        }
    }

    Flickable {
        anchors.fill: parent
        contentWidth: sections.childrenRect.width + Ui.dp(24)
        flickableDirection: Flickable.HorizontalFlick
        boundsBehavior: Flickable.StopAtBounds
        interactive: !toolbar.wraps
        clip: true

        Flow {
            id: sections
            x: Ui.dp(12)
            y: toolbar.wraps ? Ui.dp(12) : (toolbar.height - Ui.dp(56)) / 2
            width: toolbar.wraps ? toolbar.width - Ui.dp(24) : 100000
            spacing: Ui.dp(20)

            Section {
                icon: "brush"
                caption: "笔刷"
                MaterialIcon {
                    anchors.verticalCenter: parent.verticalCenter
                    name: "remove"
                    size: 16
                    color: DesignTokens.tones.textMuted
                }
                Slider {
                    objectName: "practiceBrushSlider"
                    anchors.verticalCenter: parent.verticalCenter
                    width: Ui.dp(toolbar.layout.brushSliderWidth)
                    from: 1
                    to: 20
                    stepSize: 1
                    snapMode: Slider.SnapAlways
                    value: toolbar.controller.brushSize
                    onMoved: toolbar.controller.changeBrushSize(value)
                }
                MaterialIcon {
                    anchors.verticalCenter: parent.verticalCenter
                    name: "add"
                    size: 16
                    color: DesignTokens.tones.textMuted
                }
                Rectangle {
                    objectName: "practiceBrushPreview"
                    anchors.verticalCenter: parent.verticalCenter
                    width: Ui.dp(20)
                    height: Ui.dp(20)
                    radius: width / 2
                    color: toolbar.controller.inkColor(toolbar.controller.brushColor, ThemeService.isDarkMode)
                }
            }

            Section {
                icon: "palette"
                caption: "颜色"
                Repeater {
                    model: toolbar.controller.brushColors.slice(0, toolbar.layout.swatches)
                    TapArea {
                        id: swatch
                        required property color modelData
                        required property int index
                        readonly property bool chosen: Qt.colorEqual(toolbar.controller.brushColor, modelData)
                        // As the board draws it.
                        readonly property color ink: toolbar.controller.inkColor(modelData, ThemeService.isDarkMode)
                        objectName: "practiceSwatch_" + index
                        anchors.verticalCenter: parent ? parent.verticalCenter : undefined
                        width: Ui.dp(28)
                        height: Ui.dp(28)
                        ringRadius: width / 2
                        onTapped: toolbar.controller.changeBrushColor(modelData)
                        Rectangle {
                            anchors.fill: parent
                            radius: width / 2
                            color: swatch.ink
                            border.width: swatch.chosen ? 2 : 1
                            border.color: swatch.chosen ? DesignTokens.primary : FixedColors.grey89
                        }
                        MaterialIcon {
                            objectName: "practiceSwatchMark"
                            anchors.centerIn: parent
                            visible: swatch.chosen
                            name: "check"
                            size: 16
                            color: HandwritingLayouts.contrastColor(swatch.ink)
                        }
                    }
                }
            }

            Section {
                objectName: "practiceOpacitySection"
                visible: toolbar.layout.opacity
                icon: "opacity"
                caption: "透明度"
                Slider {
                    objectName: "practiceOpacitySlider"
                    anchors.verticalCenter: parent.verticalCenter
                    width: Ui.dp(100)
                    from: 0.1
                    to: 1.0
                    stepSize: 0.1
                    snapMode: Slider.SnapAlways
                    value: toolbar.controller.brushOpacity
                    onMoved: toolbar.controller.changeBrushOpacity(value)
                }
                Text {
                    anchors.verticalCenter: parent.verticalCenter
                    text: Math.floor(toolbar.controller.brushOpacity * 100 + 1e-9) + "%"
                    textFormat: Text.PlainText
                    color: DesignTokens.tones.text
                    font.pixelSize: Ui.sp(12)
                }
            }

            Section {
                icon: "grid_4x4"
                caption: "网格"
                TapArea {
                    objectName: "practiceGridToggle"
                    anchors.verticalCenter: parent.verticalCenter
                    width: Ui.dp(36)
                    height: Ui.dp(36)
                    ringRadius: Ui.dp(10)
                    onTapped: toolbar.controller.toggleGrid()
                    Rectangle {
                        anchors.fill: parent
                        radius: Ui.dp(10)
                        color: toolbar.controller.showGrid ? DesignTokens.withOpacity(DesignTokens.primary, 0.12) : "transparent"
                    }
                    MaterialIcon {
                        anchors.centerIn: parent
                        name: toolbar.controller.showGrid ? "grid_on" : "grid_off"
                        size: 20
                        color: toolbar.controller.showGrid ? DesignTokens.primary : DesignTokens.tones.textMuted
                    }
                }
            }

            Section {
                icon: "more_horiz"
                caption: "设置"
                TapArea {
                    objectName: "practiceMoreSettings"
                    anchors.verticalCenter: parent.verticalCenter
                    width: Ui.dp(36)
                    height: Ui.dp(36)
                    ringRadius: Ui.dp(10)
                    onTapped: Navigator.showBottomSheet(Qt.resolvedUrl("PracticeBoardSheet.qml"), {},
                                                        { fitContent: true, ownBackground: true })
                    MaterialIcon {
                        anchors.centerIn: parent
                        name: "more_vert"
                        size: 20
                        color: DesignTokens.tones.textMuted
                    }
                }
            }
        }
    }

    Rectangle {
        anchors { left: parent.left; right: parent.right; bottom: parent.bottom }
        height: 1
        color: DesignTokens.tones.rule
    }
}
