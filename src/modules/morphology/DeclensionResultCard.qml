pragma ComponentBehavior: Bound
import QtQuick
import Queyan.Design
import Queyan.Widgets
import Queyan.Domain.Morphology
import Queyan.Morphology

// The declension of the analysed word: its head and, with cells, a table of
// case by number.
MorphologyResultHead {
    id: card
    objectName: "declensionResultCard"

    property var result
    view: MorphologyResultCards.declension(result)

    Column {
        visible: card.view.rows.length > 0
        width: parent.width
        topPadding: Ui.dp(8)
        Row {
            width: parent.width
            height: Ui.dp(32)
            Repeater {
                model: [["格", 2], ["单数", 3], ["复数", 3]]
                Text {
                    textFormat: Text.PlainText
                    required property var modelData
                    width: parent.width * modelData[1] / 8
                    height: parent.height
                    verticalAlignment: Text.AlignVCenter
                    text: modelData[0]
                    color: card.textColor
                    font.pixelSize: Ui.sp(14)
                    font.weight: Font.DemiBold
                }
            }
        }
        Repeater {
            model: card.view.rows
            Column {
                id: row
                required property morphologyTableRow modelData
                objectName: "declensionCardRow"
                width: parent.width
                Rectangle { width: parent.width; height: 1; color: DesignTokens.tones.rowRule }
                Row {
                    width: parent.width
                    height: Ui.dp(32)
                    Text {
                        objectName: "declensionCardCase"
                        width: parent.width * 2 / 8
                        height: parent.height
                        verticalAlignment: Text.AlignVCenter
                        text: row.modelData.label
                        textFormat: Text.PlainText
                        color: card.mutedColor
                        font.pixelSize: Ui.sp(14)
                    }
                    Repeater {
                        model: row.modelData.cells
                        TextEdit {
                            required property morphologyFormCell modelData
                            width: row.width * 3 / 8
                            height: Ui.dp(32)
                            verticalAlignment: TextEdit.AlignVCenter
                            readOnly: true
                            selectByMouse: true
                            activeFocusOnTab: false
                            text: modelData.text
                            textFormat: TextEdit.PlainText
                            color: card.textColor
                            font.pixelSize: Ui.sp(14)
                        }
                    }
                }
            }
        }
    }
}
