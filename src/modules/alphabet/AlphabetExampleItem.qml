import QtQuick
import QtQuick.Layouts
import Queyan.Design
import Queyan.Widgets
import Queyan.Domain.Alphabet

// One example word: "мама (妈妈)" shows the word with its meaning under it.
// The round button and a tap anywhere else on the item speak the word.
Rectangle {
    id: item

    property string example
    property real buttonSize: Ui.dp(44)
    readonly property var parts: example.split(" (")
    readonly property string word: parts[0]
    readonly property string meaning: parts.length >= 2 ? parts[1].replace(/\)/g, "") : ""

    signal spoken(string word)

    radius: Ui.dp(12)
    color: DesignTokens.withOpacity(DesignTokens.primary, 0.06)
    border.width: 1
    border.color: DesignTokens.withOpacity(DesignTokens.primary, 0.15)

    TapArea {
        objectName: "alphabetExampleTap"
        anchors.fill: parent
        ringRadius: item.radius
        Accessible.name: item.word
        onTapped: item.spoken(item.word)
    }
    RowLayout {
        anchors { fill: parent; leftMargin: Ui.dp(10); rightMargin: Ui.dp(12) }
        spacing: Ui.dp(12)
        AudioPlayButton {
            objectName: "alphabetExampleSound"
            size: item.buttonSize
            icon: "volume_up"
            onTapped: item.spoken(item.word)
        }
        ColumnLayout {
            Layout.fillWidth: true
            spacing: Ui.dp(2)
            Text {
                objectName: "alphabetExampleWord"
                Layout.fillWidth: true
                text: item.word
                textFormat: Text.PlainText
                elide: Text.ElideRight
                font.pixelSize: Ui.sp(16)
                font.bold: true
                font.letterSpacing: 0.5
                color: DesignTokens.tones.text
            }
            Text {
                objectName: "alphabetExampleMeaning"
                Layout.fillWidth: true
                visible: item.meaning !== ""
                text: item.meaning
                textFormat: Text.PlainText
                elide: Text.ElideRight
                font.pixelSize: Ui.sp(13)
                color: DesignTokens.tones.textMuted
            }
        }
        MaterialIcon { name: "play_arrow"; size: 18; color: DesignTokens.tones.textMuted }
    }
}
