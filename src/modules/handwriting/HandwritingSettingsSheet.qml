pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Queyan.Framework
import Queyan.Design
import Queyan.Widgets
import Queyan.Handwriting

// The converter's settings sheet: font, size, the two colours and the paper.
// Every choice applies at once; closing keeps what was chosen.
FocusScope {
    id: sheet

    readonly property HandwritingController controller: Registry.find("HandwritingController")
    readonly property color accent: FixedColors.violet48

    objectName: "handwritingSettingsSheet"
    implicitWidth: Ui.dp(520)
    implicitHeight: (Window.height > 0 ? Window.height : 800) * 0.8

    component SectionHeader: Row {
        property string icon
        property string title
        spacing: Ui.dp(8)
        MaterialIcon {
            anchors.verticalCenter: parent.verticalCenter
            name: parent.icon
            size: 16
            color: DesignTokens.primaryText
        }
        Text {
            anchors.verticalCenter: parent.verticalCenter
            text: parent.title
            textFormat: Text.PlainText
            color: DesignTokens.tones.text
            font.pixelSize: Ui.sp(14)
            font.weight: Font.DemiBold
        }
    }

    component Swatch: TapArea {
        id: swatch
        property color fill
        property bool chosen
        property color mark: "white"
        width: Ui.dp(36)
        height: Ui.dp(36)
        ringRadius: width / 2
        Rectangle {
            anchors.fill: parent
            radius: width / 2
            color: swatch.fill
            border.width: swatch.chosen ? 3 : 1
            border.color: swatch.chosen ? sheet.accent : FixedColors.grey89
        }
        MaterialIcon {
            anchors.centerIn: parent
            visible: swatch.chosen
            name: "check"
            size: 18
            color: swatch.mark
        }
    }

    component Tile: TapArea {
        id: tile
        property bool chosen
        default property alias content: holder.data
        width: parent ? parent.width : 0
        height: Ui.dp(52)
        ringRadius: Ui.dp(12)
        Rectangle {
            anchors.fill: parent
            radius: Ui.dp(12)
            color: tile.chosen ? DesignTokens.withOpacity(sheet.accent, 0.1) : "transparent"
            border.width: tile.chosen ? 2 : 1
            border.color: tile.chosen ? DesignTokens.primary : DesignTokens.tones.outline
        }
        Item {
            id: holder
            anchors { fill: parent; leftMargin: Ui.dp(16); rightMargin: Ui.dp(44) }
        }
        MaterialIcon {
            anchors { right: parent.right; rightMargin: Ui.dp(14); verticalCenter: parent.verticalCenter }
            visible: tile.chosen
            name: "check_circle"
            size: 20
            color: sheet.accent
        }
    }

    Rectangle {
        anchors.fill: parent
        radius: Ui.dp(32)
        color: DesignTokens.tones.sheet
        Rectangle {
            anchors { left: parent.left; right: parent.right; bottom: parent.bottom }
            height: Ui.dp(32)
            color: parent.color
        }
    }
    Rectangle {
        anchors.horizontalCenter: parent.horizontalCenter
        y: Ui.dp(10)
        width: Ui.dp(40)
        height: Ui.dp(4)
        radius: Ui.dp(2)
        color: DesignTokens.tones.textMuted
    }
    HandwritingCardHeader {
        id: header
        x: Ui.dp(20)
        y: Ui.dp(24)
        width: parent.width - Ui.dp(40)
        icon: "settings"
        title: "手写体设置"
        TapArea {
            objectName: "handwritingSettingsClose"
            width: Ui.dp(36)
            height: Ui.dp(36)
            ringRadius: width / 2
            onTapped: Navigator.back()
            MaterialIcon {
                anchors.centerIn: parent
                name: "close"
                size: 22
                color: DesignTokens.tones.textMuted
            }
        }
    }

    Flickable {
        anchors { left: parent.left; right: parent.right; top: header.bottom; bottom: parent.bottom; topMargin: Ui.dp(8) }
        contentHeight: column.implicitHeight + Ui.dp(32)
        clip: true
        boundsBehavior: Flickable.DragOverBounds
        ScrollBar.vertical: ScrollBar {
        }

        Column {
            id: column
            x: Ui.dp(16)
            y: Ui.dp(16)
            width: parent.width - Ui.dp(32)
            spacing: Ui.dp(20)

            SectionHeader {
                icon: "tune"
                title: "样式设置"
            }

            Column {
                width: parent.width
                spacing: Ui.dp(12)
                SectionHeader {
                    icon: "font_download"
                    title: "字体样式"
                }
                Repeater {
                    model: sheet.controller.availableFonts
                    Tile {
                        id: fontTile
                        required property string modelData
                        objectName: "handwritingFontTile_" + modelData
                        chosen: sheet.controller.selectedFont === modelData
                        onTapped: sheet.controller.changeFontFamily(modelData)
                        Text {
                            anchors.verticalCenter: parent.verticalCenter
                            text: "Русский текст"
                            textFormat: Text.PlainText
                            color: DesignTokens.tones.text
                            font.family: fontTile.modelData
                            font.pixelSize: 16
                        }
                    }
                }
            }

            Column {
                width: parent.width
                spacing: Ui.dp(12)
                SectionHeader {
                    icon: "format_size"
                    title: "字体大小"
                }
                Slider {
                    objectName: "handwritingSizeSlider"
                    width: parent.width
                    from: 12
                    to: 48
                    stepSize: 1
                    snapMode: Slider.SnapAlways
                    value: sheet.controller.fontSize
                    onMoved: sheet.controller.changeFontSize(value)
                }
                Text {
                    text: Math.round(sheet.controller.fontSize) + "px"
                    textFormat: Text.PlainText
                    color: DesignTokens.tones.textMuted
                    font.pixelSize: Ui.sp(13)
                }
            }

            Column {
                width: parent.width
                spacing: Ui.dp(12)
                SectionHeader {
                    icon: "palette"
                    title: "字体颜色"
                }
                Flow {
                    width: parent.width
                    spacing: Ui.dp(8)
                    Repeater {
                        model: sheet.controller.fontColors
                        Swatch {
                            required property color modelData
                            required property int index
                            objectName: "handwritingFontColor_" + index
                            fill: modelData
                            chosen: Qt.colorEqual(sheet.controller.fontColor, modelData)
                            onTapped: sheet.controller.changeFontColor(modelData)
                        }
                    }
                }
            }

            Column {
                width: parent.width
                spacing: Ui.dp(12)
                SectionHeader {
                    icon: "format_color_fill"
                    title: "背景颜色"
                }
                Flow {
                    width: parent.width
                    spacing: Ui.dp(8)
                    Repeater {
                        model: sheet.controller.backgroundColors
                        Swatch {
                            required property color modelData
                            required property int index
                            objectName: "handwritingPaperColor_" + index
                            fill: modelData
                            chosen: Qt.colorEqual(sheet.controller.backgroundColor, modelData)
                            // White on white would not show.
                            mark: index === 0 ? DesignTokens.primary : "white"
                            onTapped: sheet.controller.changeBackgroundColor(modelData)
                        }
                    }
                }
            }

            Column {
                width: parent.width
                spacing: Ui.dp(12)
                SectionHeader {
                    icon: "article"
                    title: "纸张样式"
                }
                Repeater {
                    model: [
                        { style: PaperStyle.Plain, icon: "crop_portrait", label: "空白" },
                        { style: PaperStyle.Lined, icon: "format_align_justify", label: "横线" },
                        { style: PaperStyle.Grid, icon: "grid_on", label: "网格" },
                        { style: PaperStyle.Dotted, icon: "more_horiz", label: "点状" }
                    ]
                    Tile {
                        id: paperTile
                        required property var modelData
                        objectName: "handwritingPaperStyle_" + modelData.style
                        chosen: sheet.controller.paperStyle === modelData.style
                        onTapped: sheet.controller.changePaperStyle(modelData.style)
                        Row {
                            anchors.verticalCenter: parent.verticalCenter
                            spacing: Ui.dp(12)
                            MaterialIcon {
                                anchors.verticalCenter: parent.verticalCenter
                                name: paperTile.modelData.icon
                                size: 20
                                color: DesignTokens.primaryText
                            }
                            Text {
                                anchors.verticalCenter: parent.verticalCenter
                                text: paperTile.modelData.label
                                textFormat: Text.PlainText
                                color: DesignTokens.tones.text
                                font.pixelSize: Ui.sp(14)
                            }
                        }
                    }
                }
            }
        }
    }
}
