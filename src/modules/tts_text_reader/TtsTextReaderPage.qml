import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Queyan.Framework
import Queyan.Platform
import Queyan.Design
import Queyan.Widgets
import Queyan.TtsTextReader

// The read-aloud reader: the inputs, the play controls and the progress.
// Everything it shows is the controller's.
Page {
    id: page

    readonly property TtsTextReaderController controller: Registry.find("TtsTextReaderController")
    readonly property bool dark: ThemeService.isDarkMode
    readonly property bool twoColumns: (ScreenUtils.isTablet || ScreenUtils.isDesktop) && width > height
    readonly property bool larger: twoColumns || ScreenUtils.isTablet
    readonly property bool reading: controller ? controller.isReading : false

    objectName: "ttsTextReaderPage"
    background: null
    header: UnifiedAppBar { title: "智能语音朗读" }

    AppBackground { anchors.fill: parent }

    Component {
        id: heroCard
        TtsHeroSection { reading: page.reading; larger: page.larger }
    }
    Component {
        id: inputSection
        TtsReaderInputs { controller: page.controller; larger: page.larger }
    }
    Component {
        id: controlCard
        TtsControlPanel { controller: page.controller; larger: page.larger }
    }
    Component {
        id: progressCard
        TtsReaderProgress { controller: page.controller }
    }
    Component {
        id: featuresCard
        CardFrame {
            RowLayout {
                spacing: Ui.dp(6)
                MaterialIcon { name: "lightbulb"; size: 20; color: DesignTokens.primaryText }
                Label { textFormat: Text.PlainText; text: "功能特性"; font.bold: true; font.pixelSize: Ui.sp(16) }
            }
            Repeater {
                model: [{icon: "translate", text: "智能识别中文与俄语"}, {icon: "segment", text: "自动分段优化朗读"}]
                RowLayout {
                    required property var modelData
                    spacing: Ui.dp(8)
                    Rectangle {
                        implicitWidth: Ui.dp(28); implicitHeight: Ui.dp(28); radius: Ui.dp(8)
                        color: DesignTokens.withOpacity(DesignTokens.primary, 0.12)
                        MaterialIcon { anchors.centerIn: parent; name: modelData.icon; size: 16; color: DesignTokens.primaryText }
                    }
                    Label { textFormat: Text.PlainText; text: modelData.text; font.pixelSize: Ui.sp(14) }
                }
            }
        }
    }

    // One column, centred.
    Flickable {
        id: single
        objectName: "ttsReaderSingleColumn"
        visible: !page.twoColumns
        anchors.fill: parent
        contentHeight: singleColumn.implicitHeight + Ui.dp(32)
        boundsBehavior: Flickable.StopAtBounds
        ScrollBar.vertical: ScrollBar {}

        ColumnLayout {
            id: singleColumn
            objectName: "ttsReaderColumn"
            x: (single.width - width) / 2
            y: Ui.dp(16)
            width: Math.min(single.width - Ui.dp(32), Ui.dp(page.larger ? 900 : 700))
            spacing: Ui.dp(16)
            Loader { Layout.fillWidth: true; active: single.visible; sourceComponent: heroCard }
            Loader { Layout.fillWidth: true; active: single.visible; sourceComponent: inputSection }
            Loader { Layout.fillWidth: true; active: single.visible; sourceComponent: controlCard }
            Loader { Layout.fillWidth: true; active: single.visible; sourceComponent: progressCard }
            Loader { Layout.fillWidth: true; active: single.visible; sourceComponent: featuresCard }
            Item { Layout.preferredHeight: Ui.dp(24) }
        }
    }

    // Two columns, 3 : 2, each scrolling on its own.
    RowLayout {
        objectName: "ttsReaderTwoColumns"
        visible: page.twoColumns
        anchors.fill: parent
        spacing: 0

        Flickable {
            id: left
            Layout.fillHeight: true
            Layout.preferredWidth: (page.width - 1) * 3 / 5
            contentHeight: leftColumn.implicitHeight + Ui.dp(32)
            boundsBehavior: Flickable.StopAtBounds
            clip: true
            ScrollBar.vertical: ScrollBar {}
            ColumnLayout {
                id: leftColumn
                x: Ui.dp(24); y: Ui.dp(16)
                width: left.width - Ui.dp(48)
                spacing: Ui.dp(16)
                Loader { Layout.fillWidth: true; active: page.twoColumns; sourceComponent: heroCard }
                Loader { Layout.fillWidth: true; active: page.twoColumns; sourceComponent: inputSection }
                Loader { Layout.fillWidth: true; active: page.twoColumns; sourceComponent: featuresCard }
            }
        }
        Rectangle {
            Layout.fillHeight: true
            implicitWidth: 1
            color: DesignTokens.themeBorderColor
        }
        Flickable {
            id: right
            Layout.fillHeight: true
            Layout.fillWidth: true
            contentHeight: rightColumn.implicitHeight + Ui.dp(32)
            boundsBehavior: Flickable.StopAtBounds
            clip: true
            ScrollBar.vertical: ScrollBar {}
            ColumnLayout {
                id: rightColumn
                x: Ui.dp(24); y: Ui.dp(16)
                width: right.width - Ui.dp(48)
                spacing: Ui.dp(12)
                TtsSectionHeading { icon: "tune"; text: "播放控制" }
                Loader { Layout.fillWidth: true; active: page.twoColumns; sourceComponent: controlCard }
                TtsSectionHeading { icon: "timelapse"; text: "朗读进度" }
                Loader { Layout.fillWidth: true; active: page.twoColumns; sourceComponent: progressCard }
            }
        }
    }
}
