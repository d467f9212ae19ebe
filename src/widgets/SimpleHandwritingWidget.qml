import QtQuick
import Queyan.Design
import Queyan.Widgets

// A Ruzezon word or sentence in the handwriting font the settings name,
// wrapped at the width it is given, with no frame of its own. A text
// without a Cyrillic letter (a meaning, a transcription) shows nothing and
// takes no space.
Item {
    id: root

    property string text
    property real fontSize: 18
    // Unset: the theme's text colour.
    property color color: "transparent"
    property int textAlign: Text.AlignLeft
    readonly property bool shown: choice.hasCyrillic(text)
    readonly property string fontFamily: choice.fontFamily

    implicitWidth: shown ? label.implicitWidth : 0
    implicitHeight: shown ? label.implicitHeight : 0
    visible: shown

    HandwritingFontChoice {
        id: choice
    }

    Text {
        id: label
        objectName: "simpleHandwritingText"
        width: root.width > 0 ? root.width : implicitWidth
        visible: root.shown
        text: root.text
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        horizontalAlignment: root.textAlign
        font.family: choice.fontFamily
        font.pixelSize: root.fontSize
        font.letterSpacing: 0.8
        lineHeight: 1.3
        lineHeightMode: Text.ProportionalHeight
        color: root.color.a > 0 ? root.color : DesignTokens.tones.text
    }
}
