import QtQuick
import Queyan.Design
import Queyan.Widgets

// The rich text of a clickable layout, its words tapped or reached by keys:
// Tab stops on the text at its first word, ←/→ (Home/End) step through the
// words and Enter or Space looks up the one marked. Without words it shows
// `plainText` and takes no focus.
Text {
    id: label

    property clickableLayout layout
    property string plainText
    // Behind the word the keyboard stands on.
    property color markFill: DesignTokens.withOpacity(DesignTokens.themeColor, 0.3)
    property int currentWord: 0

    // A word tapped, or looked up by Enter.
    signal wordActivated(string word)

    readonly property bool tappable: layout.richText.length > 0
    readonly property int wordCount: layout.words.length

    function activate(index) {
        if (index >= 0 && index < wordCount)
            wordActivated(layout.words[index])
    }

    onLayoutChanged: currentWord = Math.max(0, Math.min(currentWord, wordCount - 1))

    textFormat: tappable ? Text.RichText : Text.PlainText
    text: !tappable ? plainText : activeFocus ? ClickableWords.marked(layout, currentWord, markFill) : layout.richText
    activeFocusOnTab: tappable
    Accessible.role: Accessible.StaticText
    Accessible.name: tappable && activeFocus ? layout.words[currentWord] : plainText

    onLinkActivated: link => {
        const word = ClickableWords.wordOf(layout, link)
        if (word.length > 0)
            wordActivated(word)
    }

    Keys.onPressed: event => {
        if (!tappable || event.modifiers & (Qt.ControlModifier | Qt.AltModifier))
            return
        switch (event.key) {
        case Qt.Key_Right: currentWord = Math.min(currentWord + 1, wordCount - 1); break
        case Qt.Key_Left: currentWord = Math.max(currentWord - 1, 0); break
        case Qt.Key_Home: currentWord = 0; break
        case Qt.Key_End: currentWord = wordCount - 1; break
        case Qt.Key_Return:
        case Qt.Key_Enter:
        case Qt.Key_Space:
            if (!event.isAutoRepeat)
                activate(currentWord)
            break
        default: return
        }
        event.accepted = true
    }

    HoverHandler {
        cursorShape: label.hoveredLink.length > 0 ? Qt.PointingHandCursor : Qt.ArrowCursor
    }
    FocusRing {
        cornerRadius: 4
    }
}
