import QtQuick
import QtQuick.Controls
import Queyan.Design
import Queyan.Widgets

// A feedback sheet's text input: pale, rounded, its outline in the accent
// while it has the focus. Multi-line inputs show up to six lines and a
// counter, and take at most `maximumLength` characters.
Item {
    id: input

    property alias text: area.text
    property string hint
    property color accent
    property bool multiLine: true
    // 0: no limit.
    property int maximumLength: 0
    property real fontSize: 14

    readonly property bool dark: ThemeService.isDarkMode
    readonly property real lineHeight: area.font.pixelSize * 1.5

    implicitHeight: box.height + (counter.visible ? counter.implicitHeight + Ui.dp(4) : 0)

    Rectangle {
        id: box
        width: parent.width
        height: input.multiLine ? Math.min(area.implicitHeight, 6 * input.lineHeight + area.topPadding + area.bottomPadding)
                                : area.implicitHeight
        radius: Ui.dp(12)
        color: DesignTokens.tones.fieldSoft
        border.width: area.activeFocus ? Ui.dp(2) : Ui.dp(1)
        border.color: area.activeFocus ? input.accent : DesignTokens.tones.fieldOutline

        Flickable {
            id: scroller
            anchors.fill: parent
            clip: true
            boundsBehavior: Flickable.StopAtBounds
            interactive: input.multiLine

            TextArea.flickable: FormTextArea {
                id: area
                objectName: "feedbackInputArea"
                padding: Ui.dp(16)
                wrapMode: input.multiLine ? TextEdit.Wrap : TextEdit.NoWrap
                textFormat: TextEdit.PlainText
                font.pixelSize: Ui.sp(input.fontSize)
                color: DesignTokens.tones.textTitle
                placeholderText: input.hint
                placeholderTextColor: DesignTokens.tones.placeholder
                selectByMouse: true
                background: null

                Keys.onReturnPressed: event => event.accepted = !input.multiLine
                Keys.onEnterPressed: event => event.accepted = !input.multiLine

                // Characters past the limit are taken out where they went in.
                onTextChanged: {
                    if (input.maximumLength <= 0 || length <= input.maximumLength || preeditText !== "")
                        return
                    const excess = length - input.maximumLength
                    const end = cursorPosition
                    remove(Math.max(0, end - excess), end)
                }
            }
        }
    }

    Text {
        id: counter
        objectName: "feedbackInputCounter"
        anchors { right: parent.right; top: box.bottom; topMargin: Ui.dp(4) }
        visible: input.maximumLength > 0
        text: area.length + "/" + input.maximumLength
        textFormat: Text.PlainText
        font.pixelSize: Ui.sp(12)
        color: DesignTokens.tones.hint
    }
}
