pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Queyan.Framework
import Queyan.Design
import Queyan.Widgets
import Queyan.Handwriting

// The board's settings: the grid's spacing, the board's colour (seen in the
// light theme only) and the reset of every setting. It reads the controller
// live, so it shows the defaults at once after a reset.
FocusScope {
    id: sheet

    readonly property HandwritingPracticeController controller: Registry.find("HandwritingPracticeController")
    readonly property var canvasColors: [FixedColors.white, FixedColors.grey97, FixedColors.grey94]

    objectName: "practiceBoardSheet"
    implicitWidth: Ui.dp(520)
    implicitHeight: column.implicitHeight + Ui.dp(56)

    Rectangle {
        anchors.fill: parent
        radius: Ui.dp(24)
        color: DesignTokens.tones.sheet
        Rectangle {
            anchors { left: parent.left; right: parent.right; bottom: parent.bottom }
            height: Ui.dp(24)
            color: parent.color
        }
    }

    Column {
        id: column
        x: Ui.dp(24)
        y: Ui.dp(24)
        width: parent.width - Ui.dp(48)
        spacing: Ui.dp(20)

        Text {
            text: "画板设置"
            textFormat: Text.PlainText
            color: DesignTokens.tones.text
            font.pixelSize: Ui.sp(18)
            font.weight: Font.Bold
        }

        Row {
            width: parent.width
            spacing: Ui.dp(12)
            MaterialIcon {
                anchors.verticalCenter: parent.verticalCenter
                name: "grid_4x4"
                size: 20
                color: DesignTokens.tones.textMuted
            }
            Text {
                id: gridLabel
                anchors.verticalCenter: parent.verticalCenter
                text: "网格大小"
                textFormat: Text.PlainText
                color: DesignTokens.tones.text
                font.pixelSize: Ui.sp(14)
            }
            Slider {
                objectName: "practiceGridSlider"
                anchors.verticalCenter: parent.verticalCenter
                width: parent.width - gridLabel.width - gridValue.width - Ui.dp(20) - 3 * parent.spacing
                from: 10
                to: 50
                stepSize: 5
                snapMode: Slider.SnapAlways
                value: sheet.controller ? sheet.controller.gridSize : 20
                Material.accent: FixedColors.violet48
                onMoved: if (sheet.controller) sheet.controller.changeGridSize(value)
            }
            Text {
                id: gridValue
                objectName: "practiceGridValue"
                anchors.verticalCenter: parent.verticalCenter
                text: sheet.controller ? Math.floor(sheet.controller.gridSize) : ""
                textFormat: Text.PlainText
                color: DesignTokens.tones.text
                font.pixelSize: Ui.sp(14)
            }
        }

        Row {
            width: parent.width
            spacing: Ui.dp(12)
            MaterialIcon {
                anchors.verticalCenter: parent.verticalCenter
                name: "format_color_fill"
                size: 20
                color: DesignTokens.tones.textMuted
            }
            Text {
                anchors.verticalCenter: parent.verticalCenter
                text: "背景颜色"
                textFormat: Text.PlainText
                color: DesignTokens.tones.text
                font.pixelSize: Ui.sp(14)
            }
            Repeater {
                model: sheet.canvasColors
                TapArea {
                    id: swatch
                    required property string modelData
                    required property int index
                    readonly property bool chosen: sheet.controller !== null
                                                   && Qt.colorEqual(sheet.controller.canvasBackgroundColor, modelData)
                    objectName: "practiceCanvasColor_" + index
                    anchors.verticalCenter: parent ? parent.verticalCenter : undefined
                    width: Ui.dp(32)
                    height: Ui.dp(32)
                    ringRadius: width / 2
                    onTapped: if (sheet.controller) sheet.controller.changeCanvasBackgroundColor(modelData)
                    Rectangle {
                        anchors.fill: parent
                        radius: width / 2
                        color: swatch.modelData
                        border.width: swatch.chosen ? 2 : 1
                        border.color: swatch.chosen ? DesignTokens.primary : FixedColors.grey89
                    }
                    MaterialIcon {
                        anchors.centerIn: parent
                        visible: swatch.chosen
                        name: "check"
                        size: 16
                        color: swatch.index === 0 ? DesignTokens.primary : "white"
                    }
                }
            }
        }

        TapArea {
            objectName: "practiceResetSettings"
            width: parent.width
            height: Ui.dp(48)
            ringRadius: Ui.dp(12)
            onTapped: if (sheet.controller) sheet.controller.resetSettingsAndTell()
            Rectangle {
                anchors.fill: parent
                radius: Ui.dp(12)
                color: DesignTokens.primary
            }
            Text {
                anchors.centerIn: parent
                text: "重置设置"
                textFormat: Text.PlainText
                color: "white"
                font.pixelSize: Ui.sp(15)
                font.weight: Font.DemiBold
            }
        }
    }
}
