import QtQuick
import Queyan.Design

// The small part-of-speech chip beside a card's heading; nothing when empty.
Rectangle {
    id: chip

    property string text

    objectName: "partOfSpeechChip"
    visible: text !== ""
    implicitWidth: label.implicitWidth + Ui.dp(16)
    implicitHeight: label.implicitHeight + Ui.dp(6)
    radius: height / 2
    color: DesignTokens.withOpacity(DesignTokens.primary, 0.12)

    Text {
        id: label
        anchors.centerIn: parent
        text: chip.text
        textFormat: Text.PlainText
        color: DesignTokens.primaryText
        font.pixelSize: Ui.sp(12)
        font.weight: Font.Medium
    }
}
