import QtQuick
import QtQuick.Layouts
import Queyan.Design
import Queyan.Widgets
import Queyan.Pronunciation

// A row of the syllable table, its consonant's tile first, built with the
// table (`eager`) or a frame after it. The playing tile is marked by a
// binding of its own, so a move of the mark redraws only the two tiles
// concerned. Its own file: this Qt's Loader cannot build a component bound
// to the table's context.
LaterLoader {
    id: slot

    property PronunciationController controller
    property string letter
    property int row
    property int columnCount

    component LetterTile: Rectangle {
        id: letterTile
        property string letter
        property PronunciationController controller
        objectName: "pronunciationLetter-" + letter
        width: Ui.dp(70)
        height: Ui.dp(50)
        radius: Ui.dp(8)
        gradient: Gradient {
            GradientStop { position: 0; color: FixedColors.blue95 }
            GradientStop { position: 1; color: FixedColors.blue87 }
        }
        Text {
            anchors.centerIn: parent
            text: letterTile.letter
            textFormat: Text.PlainText
            font.pixelSize: Ui.sp(16)
            font.bold: true
            color: DesignTokens.readable(FixedColors.blue49, FixedColors.blue87, 4.5)
        }
        TapArea {
            anchors.fill: parent
            ringRadius: letterTile.radius
            Accessible.name: letterTile.letter
            onTapped: if (letterTile.controller) letterTile.controller.playLetterPronunciation(letterTile.letter)
        }
    }

    component SyllableTile: Rectangle {
        id: tile
        property var record
        property PronunciationController controller
        readonly property bool filled: record.combination !== ""
        readonly property bool playing: filled && tile.controller !== null && tile.controller.isPlayingAudio
                                        && tile.controller.currentPlayingText.indexOf(record.combination) >= 0
        readonly property color accent: DesignTokens.readable(DesignTokens.primary, FixedColors.white, 4.5)
        // Dark enough for the deeper end of the tile's gradient.
        readonly property color ink: playing ? accent : record.isSoft
            ? DesignTokens.readable(FixedColors.green46, FixedColors.green88, 4.5)
            : DesignTokens.readable(FixedColors.blue49, FixedColors.blue87, 4.5)
        objectName: "pronunciationCell-" + record.combination
        width: Ui.dp(70)
        height: Ui.dp(50)
        radius: Ui.dp(8)
        visible: filled
        border.width: 1.5
        border.color: playing ? DesignTokens.primary : record.isSoft ? FixedColors.green64 : FixedColors.blue60
        gradient: Gradient {
            GradientStop {
                position: 0
                color: tile.playing ? Qt.tint(FixedColors.white, DesignTokens.withOpacity(DesignTokens.primary, 0.1))
                                    : tile.record.isSoft ? FixedColors.green95 : FixedColors.blue95
                Behavior on color { ColorAnimation { duration: 200 } }
            }
            GradientStop {
                position: 1
                color: tile.playing ? Qt.tint(FixedColors.white, DesignTokens.withOpacity(DesignTokens.primary, 0.05))
                                    : tile.record.isSoft ? FixedColors.green88 : FixedColors.blue87
                Behavior on color { ColorAnimation { duration: 200 } }
            }
        }
        ColumnLayout {
            anchors.centerIn: parent
            spacing: 0
            RowLayout {
                Layout.alignment: Qt.AlignHCenter
                spacing: Ui.dp(2)
                Text {
                    text: tile.record.combination
                    textFormat: Text.PlainText
                    font.pixelSize: Ui.sp(14)
                    font.bold: true
                    color: tile.ink
                }
                MaterialIcon {
                    objectName: "pronunciationCellSpeaker"
                    visible: tile.playing
                    name: "volume_up"
                    size: 12
                    color: tile.ink
                }
            }
            Text {
                Layout.alignment: Qt.AlignHCenter
                text: tile.record.transcription
                textFormat: Text.PlainText
                font.pixelSize: Ui.sp(10)
                color: tile.ink
            }
        }
        TapArea {
            anchors.fill: parent
            enabled: tile.filled
            ringRadius: tile.radius
            Accessible.name: tile.record.combination
            onTapped: if (tile.controller) tile.controller.playPronunciation(tile.record.combination)
        }
    }

    sourceComponent: Component {
        Row {
            spacing: Ui.dp(12)
            LetterTile { letter: slot.letter; controller: slot.controller }
            Repeater {
                model: slot.columnCount
                delegate: Item {
                    id: cell
                    required property int index
                    width: Ui.dp(70)
                    height: Ui.dp(50)
                    SyllableTile {
                        controller: slot.controller
                        record: slot.controller.cellAt(slot.row, cell.index)
                    }
                }
            }
        }
    }
}
