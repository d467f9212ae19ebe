import QtQuick
import QtQuick.Layouts
import Queyan.Design
import Queyan.Widgets
import Queyan.Alphabet

// One letter of the grid: the capital, the small letter and the
// transcription in the letter's colours; a tap (or Enter) opens it.
Rectangle {
    id: card

    property var letter
    // Sizes by width class: desktop, tablet, phone.
    property var sizes: [28, 20, 12]

    signal opened()

    objectName: "alphabetCard-" + letter.upperCase
    radius: Ui.dp(12)
    color: AlphabetTones.cardColor(letter.isVowel)

    ColumnLayout {
        anchors.centerIn: parent
        spacing: Ui.dp(2)

        Text {
            Layout.alignment: Qt.AlignHCenter
            text: card.letter.upperCase
            textFormat: Text.PlainText
            font.pixelSize: Ui.sp(card.sizes[0])
            font.bold: true
            color: AlphabetTones.letterColor(card.letter.isVowel)
        }
        Text {
            Layout.alignment: Qt.AlignHCenter
            text: card.letter.lowerCase
            textFormat: Text.PlainText
            font.pixelSize: Ui.sp(card.sizes[1])
            color: AlphabetTones.letterColor(card.letter.isVowel)
        }
        Rectangle {
            Layout.alignment: Qt.AlignHCenter
            implicitWidth: ipaText.implicitWidth + Ui.dp(8)
            implicitHeight: ipaText.implicitHeight + Ui.dp(2)
            radius: height / 2
            color: Qt.rgba(1, 1, 1, 0.6)
            Text {
                id: ipaText
                anchors.centerIn: parent
                text: card.letter.ipa
                textFormat: Text.PlainText
                font.pixelSize: Ui.sp(card.sizes[2])
                color: AlphabetTones.letterColor(card.letter.isVowel)
            }
        }
    }

    TapArea {
        objectName: "alphabetCardTap"
        anchors.fill: parent
        ringRadius: card.radius
        Accessible.name: card.letter.upperCase
        onTapped: card.opened()
    }
}
