pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Queyan.Design
import Queyan.Widgets
import Queyan.Reading

// The read-aloud panel: where the reading is, the previous, play/stop and
// stop controls and the rate. Full under the hero, compact in the side panel.
Item {
    id: panel

    required property ReadingDetailController controller
    property bool large: false
    property bool compact: false

    readonly property int count: controller.paragraphs.length
    readonly property int position: Math.min(controller.currentParagraphIndex + 1, count)
    readonly property real progress: count > 0 ? position / count : 0
    readonly property bool reading: controller.isReading
    readonly property string mainIcon: controller.readingCompleted ? "refresh" : reading ? "pause" : "play_arrow"
    readonly property string rateText: controller.rateLabel(controller.readingRate)

    function toggle() {
        if (panel.controller.isReading)
            panel.controller.stopReading()
        else
            panel.controller.toggleArticleReading()
    }

    implicitHeight: (compact ? compactColumn : full).implicitHeight

    component MainButton: TapArea {
        id: main
        property real diameter: Ui.dp(64)
        implicitWidth: diameter
        implicitHeight: diameter
        ringRadius: diameter / 2
        onTapped: panel.toggle()
        Rectangle {
            anchors.fill: parent
            radius: width / 2
            gradient: Gradient {
                orientation: Gradient.Horizontal
                GradientStop { position: 0; color: DesignTokens.primary }
                GradientStop { position: 1; color: DesignTokens.secondary }
            }
        }
        MaterialIcon { anchors.centerIn: parent; name: panel.mainIcon; size: main.diameter / 2; color: FixedColors.white }
    }

    component RateSlider: Slider {
        from: -0.5
        to: 0.5
        stepSize: 0.05
        snapMode: Slider.SnapAlways
        value: Math.max(-0.5, Math.min(0.5, panel.controller.readingRate))
        onMoved: panel.controller.setReadingRate(value)
    }

    component Bar: Rectangle {
        property real fill: 0
        property color tint: DesignTokens.primary
        radius: height / 2
        color: DesignTokens.withOpacity(DesignTokens.tones.textMuted, 0.2)
        Rectangle {
            width: parent.width * parent.fill
            height: parent.height
            radius: parent.radius
            color: parent.tint
        }
    }

    // Full layout.
    Rectangle {
        id: full
        visible: !panel.compact
        width: parent.width
        implicitHeight: fullColumn.implicitHeight + 2 * Ui.dp(20)
        radius: Ui.dp(24)
        color: DesignTokens.withOpacity(DesignTokens.tones.card, 0.85)
        border.width: 1
        border.color: DesignTokens.themeBorderColor

        ColumnLayout {
            id: fullColumn
            anchors { left: parent.left; right: parent.right; top: parent.top; margins: Ui.dp(20) }
            spacing: Ui.dp(16)

            RowLayout {
                spacing: Ui.dp(12)
                Rectangle {
                    implicitWidth: Ui.dp(40); implicitHeight: Ui.dp(40); radius: Ui.dp(20)
                    color: DesignTokens.withOpacity(DesignTokens.primary, 0.15)
                    MaterialIcon { anchors.centerIn: parent; name: "headphones"; size: 20; color: DesignTokens.primaryText }
                }
                ColumnLayout {
                    Layout.fillWidth: true
                    spacing: Ui.dp(2)
                    Text {
                        objectName: "readingStateText"
                        textFormat: Text.PlainText
                        text: panel.reading ? "正在朗读" : "准备就绪"
                        color: DesignTokens.tones.textMuted
                        font.pixelSize: Ui.sp(12)
                        font.letterSpacing: 1
                    }
                    Text {
                        objectName: "readingStatusText"
                        Layout.fillWidth: true
                        textFormat: Text.PlainText
                        elide: Text.ElideRight
                        text: panel.controller.statusText.length > 0 ? panel.controller.statusText : "点击播放开始朗读"
                        color: DesignTokens.tones.text
                        font.pixelSize: Ui.sp(panel.large ? 17 : 15)
                        font.bold: true
                    }
                }
            }

            ColumnLayout {
                objectName: "readingProgress"
                visible: panel.count > 0
                Layout.fillWidth: true
                spacing: Ui.dp(6)
                Bar { Layout.fillWidth: true; implicitHeight: Ui.dp(6); fill: panel.progress }
                RowLayout {
                    Layout.fillWidth: true
                    Text { textFormat: Text.PlainText; text: String(panel.position); color: DesignTokens.tones.textMuted; font.pixelSize: Ui.sp(12) }
                    Item { Layout.fillWidth: true }
                    Text { textFormat: Text.PlainText; text: String(panel.count); color: DesignTokens.tones.textMuted; font.pixelSize: Ui.sp(12) }
                }
            }

            RowLayout {
                Layout.alignment: Qt.AlignHCenter
                spacing: Ui.dp(24)
                TapArea {
                    objectName: "readingPreviousButton"
                    implicitWidth: Ui.dp(44); implicitHeight: Ui.dp(44); ringRadius: Ui.dp(22)
                    onTapped: panel.controller.readPreviousParagraph()
                    MaterialIcon { anchors.centerIn: parent; name: "skip_previous"; size: 30; color: DesignTokens.tones.text; opacity: 0.5 }
                }
                MainButton { objectName: "readingMainButton"; diameter: panel.large ? Ui.dp(80) : Ui.dp(64) }
                TapArea {
                    objectName: "readingStopButton"
                    implicitWidth: Ui.dp(44); implicitHeight: Ui.dp(44); ringRadius: Ui.dp(22)
                    onTapped: panel.controller.stopReading()
                    MaterialIcon { anchors.centerIn: parent; name: "stop"; size: 30; color: DesignTokens.tones.text; opacity: 0.5 }
                }
            }

            Rectangle {
                Layout.fillWidth: true
                implicitHeight: speedRow.implicitHeight + Ui.dp(12)
                radius: Ui.dp(16)
                color: DesignTokens.withOpacity(DesignTokens.primary, 0.06)
                RowLayout {
                    id: speedRow
                    anchors { left: parent.left; right: parent.right; verticalCenter: parent.verticalCenter; margins: Ui.dp(12) }
                    MaterialIcon { name: "speed"; size: 20; color: DesignTokens.primaryText }
                    RateSlider { objectName: "readingRateSlider"; Layout.fillWidth: true }
                    Text {
                        objectName: "readingRateLabel"
                        textFormat: Text.PlainText
                        text: panel.rateText
                        color: DesignTokens.primaryText
                        font.bold: true
                        font.pixelSize: Ui.sp(14)
                    }
                }
            }
        }
    }

    // Compact layout.
    ColumnLayout {
        id: compactColumn
        visible: panel.compact
        width: parent.width
        spacing: Ui.dp(16)

        Rectangle {
            Layout.fillWidth: true
            implicitHeight: statusColumn.implicitHeight + Ui.dp(24)
            radius: Ui.dp(14)
            color: panel.reading ? DesignTokens.withOpacity(DesignTokens.primary, 0.08) : DesignTokens.withOpacity(DesignTokens.tones.textMuted, 0.06)
            border.width: 1
            border.color: panel.reading ? DesignTokens.withOpacity(DesignTokens.secondary, 0.3) : DesignTokens.themeBorderColor
            ColumnLayout {
                id: statusColumn
                anchors { left: parent.left; right: parent.right; verticalCenter: parent.verticalCenter; margins: Ui.dp(12) }
                spacing: Ui.dp(8)
                RowLayout {
                    visible: panel.count === 0
                    spacing: Ui.dp(8)
                    MaterialIcon { name: "info"; size: 18; color: DesignTokens.tones.textMuted }
                    Text { textFormat: Text.PlainText; text: "点击播放按钮开始朗读"; color: DesignTokens.tones.textMuted; font.pixelSize: Ui.sp(13) }
                }
                RowLayout {
                    visible: panel.count > 0
                    Layout.fillWidth: true
                    spacing: Ui.dp(8)
                    Rectangle {
                        implicitWidth: Ui.dp(8); implicitHeight: Ui.dp(8); radius: Ui.dp(4)
                        color: panel.reading ? FixedColors.green83 : DesignTokens.tones.textMuted
                    }
                    Text {
                        textFormat: Text.PlainText
                        text: panel.reading ? "正在朗读" : "准备就绪"
                        color: panel.reading ? DesignTokens.primaryText : DesignTokens.tones.textMuted
                        font.pixelSize: Ui.sp(13)
                        font.bold: true
                    }
                    Item { Layout.fillWidth: true }
                    Text {
                        objectName: "compactPosition"
                        textFormat: Text.PlainText
                        text: panel.position + " / " + panel.count
                        color: DesignTokens.tones.textMuted
                        font.pixelSize: Ui.sp(13)
                    }
                }
                Bar {
                    visible: panel.count > 0
                    Layout.fillWidth: true
                    implicitHeight: Ui.dp(5)
                    fill: panel.progress
                    tint: panel.reading ? DesignTokens.primary : DesignTokens.tones.textMuted
                }
            }
        }

        RowLayout {
            Layout.fillWidth: true
            Repeater {
                model: [{ icon: "skip_previous", label: "上一段", name: "compactPrevious" }, { icon: "", label: "", name: "compactMain" },
                    { icon: "stop", label: "停止", name: "compactStop" }]
                Item {
                    id: slot
                    required property var modelData
                    required property int index
                    Layout.fillWidth: true
                    implicitHeight: Ui.dp(72)
                    MainButton {
                        visible: slot.index === 1
                        objectName: slot.index === 1 ? "compactMainButton" : ""
                        anchors.centerIn: parent
                        diameter: Ui.dp(56)
                    }
                    TapArea {
                        visible: slot.index !== 1
                        objectName: slot.modelData.name
                        anchors.centerIn: parent
                        width: Ui.dp(56); height: Ui.dp(64)
                        ringRadius: Ui.dp(10)
                        onTapped: slot.index === 0 ? panel.controller.readPreviousParagraph() : panel.controller.stopReading()
                        Column {
                            anchors.centerIn: parent
                            spacing: Ui.dp(4)
                            Rectangle {
                                anchors.horizontalCenter: parent.horizontalCenter
                                width: Ui.dp(42); height: Ui.dp(42); radius: Ui.dp(10)
                                color: DesignTokens.withOpacity(DesignTokens.primary, 0.1)
                                MaterialIcon { anchors.centerIn: parent; name: slot.modelData.icon; size: 22; color: DesignTokens.primaryText }
                            }
                            Text {
                                anchors.horizontalCenter: parent.horizontalCenter
                                textFormat: Text.PlainText
                                text: slot.modelData.label
                                color: DesignTokens.tones.textMuted
                                font.pixelSize: Ui.sp(12)
                            }
                        }
                    }
                }
            }
        }

        Rectangle {
            Layout.fillWidth: true
            implicitHeight: compactSpeed.implicitHeight + Ui.dp(20)
            radius: Ui.dp(14)
            color: DesignTokens.withOpacity(DesignTokens.primary, 0.05)
            ColumnLayout {
                id: compactSpeed
                anchors { left: parent.left; right: parent.right; verticalCenter: parent.verticalCenter; margins: Ui.dp(12) }
                RowLayout {
                    Layout.fillWidth: true
                    MaterialIcon { name: "speed"; size: 18; color: DesignTokens.primaryText }
                    Text { textFormat: Text.PlainText; text: "语速调节"; color: DesignTokens.tones.text; font.pixelSize: Ui.sp(13) }
                    Item { Layout.fillWidth: true }
                    Rectangle {
                        implicitWidth: rateChip.implicitWidth + Ui.dp(12); implicitHeight: rateChip.implicitHeight + Ui.dp(6)
                        radius: height / 2
                        color: DesignTokens.withOpacity(DesignTokens.primary, 0.12)
                        Text {
                            id: rateChip
                            objectName: "compactRateLabel"
                            anchors.centerIn: parent
                            textFormat: Text.PlainText
                            text: panel.rateText
                            color: DesignTokens.primaryText
                            font.bold: true
                            font.pixelSize: Ui.sp(12)
                        }
                    }
                }
                RateSlider { objectName: "compactRateSlider"; Layout.fillWidth: true }
            }
        }
    }
}
