pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Queyan.Framework
import Queyan.Design
import Queyan.Widgets
import Queyan.Pronunciation

// The syllable table: a consonant per row, a vowel per column, soft syllables
// green and hard ones blue. A tile plays its syllable, a heading its letter,
// and the button above plays the whole table.
CardFrame {
    id: view
    objectName: "pronunciationCombinationView"

    readonly property PronunciationController controller: Registry.find("PronunciationController")
    readonly property var tones: DesignTokens.tones
    readonly property int rowCount: controller ? controller.tableRows.length : 0
    readonly property int columnCount: controller ? controller.tableColumns.length : 0

    fill: tones.card
    padding: Ui.dp(24)
    spacing: Ui.dp(20)
    cornerRadius: Ui.dp(20)

    PronunciationHeader {
        width: parent.width
        icon: "grid_on"
        title: "拼读组合表"
        subtitle: AssetUrls.recordedByPerson("syllables") ? "掌握俄语字母组合发音（真人发音录制）"
                                                           : "掌握俄语字母组合发音（每个组合都有录音）"
        from: DesignTokens.primary
        to: DesignTokens.secondary
    }

    PronunciationInfoBox {
        width: parent.width
        text: "点击组合可听发音，绿色为软音，蓝色为硬音。软音使辅音发音更柔和。"
    }

    Rectangle {
        id: playAll
        objectName: "pronunciationPlayAll"
        readonly property bool running: view.controller !== null && view.controller.isPlayingAll
        readonly property int count: view.controller ? view.controller.playAllCount : 0
        // Dark enough for the white label.
        readonly property color from: DesignTokens.readable(DesignTokens.primary, FixedColors.white, 4.5)
        readonly property color to: DesignTokens.readable(DesignTokens.secondary, FixedColors.white, 4.5)
        readonly property string label: !running ? "播放所有组合"
                                                 : count > 0 ? "停止播放 (" + view.controller.currentPlayingIndex + "/" + count + ")"
                                                             : "停止播放"
        width: parent.width
        height: Ui.dp(52)
        radius: Ui.dp(12)
        gradient: Gradient {
            orientation: Gradient.Horizontal
            GradientStop {
                position: 0
                color: playAll.running ? Qt.darker(playAll.from, 1.15) : playAll.from
            }
            GradientStop {
                position: 1
                color: playAll.running ? Qt.darker(playAll.from, 1.3) : playAll.to
            }
        }
        RowLayout {
            anchors.centerIn: parent
            spacing: Ui.dp(8)
            MaterialIcon {
                name: playAll.running ? "stop" : "play_arrow"
                size: 24
                color: FixedColors.white
            }
            Text {
                objectName: "pronunciationPlayAllLabel"
                text: playAll.label
                textFormat: Text.PlainText
                font.pixelSize: Ui.sp(16)
                font.bold: true
                color: FixedColors.white
            }
            BusyIndicator {
                visible: playAll.running
                running: visible
                implicitWidth: Ui.dp(20)
                implicitHeight: Ui.dp(20)
                Material.accent: FixedColors.white
            }
        }
        TapArea {
            anchors.fill: parent
            ringRadius: playAll.radius
            Accessible.name: playAll.label
            onTapped: if (view.controller) view.controller.playAllCombinations()
        }
    }

    Column {
        objectName: "pronunciationTableLoading"
        width: parent.width
        visible: view.rowCount === 0
        spacing: Ui.dp(12)
        BusyIndicator {
            anchors.horizontalCenter: parent.horizontalCenter
            running: parent.visible
            Material.accent: DesignTokens.primary
        }
        Text {
            anchors.horizontalCenter: parent.horizontalCenter
            text: "加载中..."
            textFormat: Text.PlainText
            font.pixelSize: Ui.sp(16)
            color: view.tones.textMuted
        }
    }

    Rectangle {
        // Wider than the frame, the table keeps its scroll bar in sight, under
        // the last row, so the columns beyond the edge read as more to scroll to.
        readonly property real barRoom: table.width > width - Ui.dp(32) ? Ui.dp(14) : 0
        width: parent.width
        height: table.height + Ui.dp(32) + barRoom
        visible: view.rowCount > 0
        radius: Ui.dp(16)
        color: "transparent"
        border.width: 1
        border.color: view.tones.outline
        clip: true

        Flickable {
            id: tableFlick
            objectName: "pronunciationTableFlick"
            anchors.fill: parent
            anchors.margins: Ui.dp(16)
            contentWidth: table.width
            contentHeight: table.height
            flickableDirection: Flickable.HorizontalFlick
            boundsBehavior: Flickable.StopAtBounds
            ScrollBar.horizontal: ScrollBar { policy: table.width > tableFlick.width ? ScrollBar.AlwaysOn : ScrollBar.AlwaysOff }

            // A tile reached by Tab beyond either edge is scrolled into view.
            function reveal(item) {
                let inside = false
                for (let p = item ? item.parent : null; p; p = p.parent) {
                    if (p === contentItem) {
                        inside = true
                        break
                    }
                }
                if (!inside)
                    return
                const box = item.mapToItem(contentItem, 0, 0, item.width, item.height)
                const room = Math.max(0, contentWidth - width)
                if (box.x < contentX)
                    contentX = Math.max(0, box.x - Ui.dp(8))
                else if (box.x + box.width > contentX + width)
                    contentX = Math.min(room, box.x + box.width + Ui.dp(8) - width)
            }
            Connections {
                target: tableFlick.Window.window
                function onActiveFocusItemChanged() { tableFlick.reveal(tableFlick.Window.activeFocusItem) }
            }

            Column {
                id: table
                objectName: "pronunciationTable"
                spacing: Ui.dp(8)

                Row {
                    spacing: Ui.dp(12)
                    Item { width: Ui.dp(70); height: Ui.dp(50) }
                    Repeater {
                        model: view.controller ? view.controller.tableColumns : []
                        delegate: PronunciationSyllableRow.LetterTile {
                            required property string modelData
                            letter: modelData
                            controller: view.controller
                        }
                    }
                }
                Repeater {
                    objectName: "pronunciationTableRows"
                    model: view.controller ? view.controller.tableRows : []
                    // The rows a window shows at first are built with it, the rest a frame later.
                    delegate: PronunciationSyllableRow {
                        required property string modelData
                        required property int index
                        eager: index < 4
                        controller: view.controller
                        letter: modelData
                        row: index
                        columnCount: view.columnCount
                    }
                }
            }
        }
    }
}
