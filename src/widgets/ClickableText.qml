import QtQuick
import Queyan.Design
import Queyan.Widgets

// A text whose every word can be tapped: Ruzezon words (in the primary
// colour) or Chinese ones (in the text's colour). A text without such words
// is shown plain.
Item {
    id: root

    property string text
    property font font
    // The text's colour; unset: the theme's text colour, and in Chinese mode
    // the words' own fallback.
    property var color
    property bool isRuzezon: true
    property int textAlign: Text.AlignLeft
    property int wrapMode: Text.Wrap
    // Tab stops on the text and the keys step through its words.
    property bool reachedByKeys: false

    signal wordTap(string word)

    readonly property bool hasColor: color !== undefined && color !== null
    readonly property color wordColor: isRuzezon ? DesignTokens.primaryText
        : hasColor ? color : DesignTokens.tones.wordText
    // What a card lays out of a server's text is bounded (ShownText).
    readonly property string shownText: ShownText.clip(text, ShownText.paragraph)
    readonly property clickableLayout layout: ClickableWords.layout(shownText, isRuzezon, wordColor)
    readonly property bool tappable: layout.richText.length > 0

    implicitWidth: label.implicitWidth
    implicitHeight: label.implicitHeight

    TappableText {
        id: label
        objectName: "clickableTextLabel"
        width: root.width
        font: root.font
        color: root.hasColor ? root.color : AppColor.themeTextColor
        // Each word names its own colour; what is left of a link reads as the text.
        linkColor: root.wordColor
        wrapMode: root.wrapMode
        layout: root.layout
        plainText: root.shownText
        activeFocusOnTab: root.reachedByKeys && tappable
        horizontalAlignment: root.tappable ? root.textAlign : Text.AlignLeft
        onWordActivated: word => {
            ClickableWords.logTap("ClickableText", word)
            root.wordTap(word)
        }
    }
}
