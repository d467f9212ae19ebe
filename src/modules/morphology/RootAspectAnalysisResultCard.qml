import QtQuick
import Queyan.Design
import Queyan.Widgets
import Queyan.Domain.Morphology

// The root, stem and aspect of the first reading, with its grammemes as the
// server tagged them; without a reading it takes no space.
Rectangle {
    id: card
    objectName: "rootAspectResultCard"

    property var result
    signal wordTap(string word)

    readonly property bool dark: ThemeService.isDarkMode
    readonly property bool hasReading: result !== undefined && result !== null && result.rootAnalysis !== undefined
                                       && result.rootAnalysis.length > 0

    visible: hasReading
    implicitHeight: hasReading ? column.implicitHeight + Ui.dp(32) : 0
    radius: Ui.dp(16)
    color: DesignTokens.tones.card
    border.width: 1
    border.color: DesignTokens.tones.hairline

    Column {
        id: column
        x: Ui.dp(16)
        y: Ui.dp(16)
        width: card.width - Ui.dp(32)
        spacing: Ui.dp(10)
        Row {
            spacing: Ui.dp(8)
            MaterialIcon { name: "eco"; size: 20; color: DesignTokens.primaryText; anchors.verticalCenter: parent.verticalCenter }
            Text {
                textFormat: Text.PlainText
                anchors.verticalCenter: parent.verticalCenter
                text: "词根分析"
                color: DesignTokens.tones.text
                font.pixelSize: Ui.sp(16)
                font.weight: Font.DemiBold
            }
        }
        Loader {
            width: parent.width
            active: card.hasReading
            sourceComponent: Column {
                id: readingColumn
                readonly property rootAspectAnalysis reading: card.result.rootAnalysis[0]
                width: column.width
                spacing: Ui.dp(10)
                MorphologyRootAspectBox {
                    width: parent.width
                    reading: readingColumn.reading
                    onWordTap: word => card.wordTap(word)
                }
                Text {
                    textFormat: Text.PlainText
                    visible: readingColumn.reading.grammemes.length > 0
                    text: "语法特征"
                    color: DesignTokens.tones.textMuted
                    font.pixelSize: Ui.sp(13)
                    font.weight: Font.Medium
                }
                Flow {
                    objectName: "rootAspectGrammemes"
                    width: parent.width
                    spacing: Ui.dp(6)
                    Repeater {
                        model: readingColumn.reading.grammemes
                        Rectangle {
                            required property string modelData
                            width: gText.implicitWidth + Ui.dp(14)
                            height: gText.implicitHeight + Ui.dp(6)
                            radius: Ui.dp(6)
                            color: Qt.rgba(DesignTokens.primary.r, DesignTokens.primary.g, DesignTokens.primary.b, 0.12)
                            Text {
                                id: gText
                                anchors.centerIn: parent
                                text: parent.modelData
                                textFormat: Text.PlainText
                                color: DesignTokens.primaryText
                                font.pixelSize: Ui.sp(12)
                            }
                        }
                    }
                }
            }
        }
    }
}
