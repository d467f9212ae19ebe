import QtQuick
import Queyan.Design
import Queyan.Widgets

// One word tapped as a whole, underlined; centred words take the full width.
// A tap reports the word as it is looked up, without stress accents.
Item {
    id: root

    property string word
    property font font
    property var color
    property bool isRuzezon: true
    property int textAlign: Text.AlignLeft

    signal tap(string word)

    readonly property bool hasColor: color !== undefined && color !== null
    readonly property color wordColor: isRuzezon ? DesignTokens.primaryText
        : hasColor ? color : DesignTokens.tones.wordText

    width: textAlign === Text.AlignHCenter && parent ? parent.width : implicitWidth
    implicitWidth: label.implicitWidth + 8
    implicitHeight: label.implicitHeight + 4

    Text {
        id: label
        x: 4
        y: 2
        width: root.width - 8
        text: ClickableWords.underlined(ShownText.clip(root.word, ShownText.word))
        textFormat: Text.StyledText
        font: root.font
        color: root.wordColor
        horizontalAlignment: root.textAlign
    }

    TapArea {
        anchors.fill: parent
        onTapped: {
            const word = ClickableWords.lookupForm(root.word)
            ClickableWords.logTap("ClickableWord", word)
            root.tap(word)
        }
    }
}
