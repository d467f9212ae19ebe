import QtQuick
import Queyan.Design
import Queyan.Domain.Dictionary

// A part-of-speech label in the colour of its class; nothing for an empty text.
Rectangle {
    id: tag

    property string text

    readonly property color tint: DictionaryViewUtils.posTagColor(text)

    objectName: "partOfSpeechTag"
    visible: text !== ""
    width: label.implicitWidth + Ui.dp(10)
    height: label.implicitHeight + Ui.dp(4)
    radius: Ui.dp(4)
    color: Qt.rgba(tint.r, tint.g, tint.b, 0.1)
    border.width: 1
    border.color: tint

    Text {
        textFormat: Text.PlainText
        id: label
        anchors.centerIn: parent
        text: tag.text
        color: DesignTokens.textOn(tag.tint, ThemeService.isDarkMode)
        font.pixelSize: Ui.sp(11)
    }
}
