import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Queyan.Design
import Queyan.Widgets
import Queyan.Favorites

// One favourite in the card list: word, translation, pronunciation, the
// category and part-of-speech chips, the notes, and its play and delete buttons.
OptimizedFrostedGlass {
    id: card

    property var word

    signal tapped()
    signal play()
    signal remove()

    objectName: "favoriteWordCard"
    borderRadius: Ui.dp(16)
    padding: Ui.dp(14)

    RowLayout {
        width: parent ? parent.width : implicitWidth
        spacing: Ui.dp(12)

        Rectangle {
            Layout.alignment: Qt.AlignTop
            implicitWidth: Ui.dp(36); implicitHeight: Ui.dp(36)
            radius: Ui.dp(8)
            color: DesignTokens.withOpacity(DesignTokens.primary, 0.12)
            MaterialIcon { anchors.centerIn: parent; name: "bookmark"; size: 20; color: DesignTokens.primaryText }
        }

        ColumnLayout {
            Layout.fillWidth: true
            spacing: Ui.dp(4)
            Label {
                textFormat: Text.PlainText
                objectName: "favoriteWordTitle"
                Layout.fillWidth: true
                text: card.word ? card.word.wordText : ""
                color: AppColor.themeTextColor
                font.pixelSize: Ui.sp(16)
                font.weight: Font.DemiBold
                wrapMode: Text.Wrap
            }
            Label {
                textFormat: Text.PlainText
                Layout.fillWidth: true
                text: card.word ? card.word.translation : ""
                color: AppColor.themeSecondaryTextColor
                font.pixelSize: Ui.sp(14)
                wrapMode: Text.Wrap
            }
            Label {
                textFormat: Text.PlainText
                Layout.fillWidth: true
                visible: text.length > 0
                text: card.word ? card.word.pronunciation : ""
                color: AppColor.themeSecondaryTextColor
                font.pixelSize: Ui.sp(13)
                font.italic: true
            }
            Flow {
                Layout.fillWidth: true
                spacing: Ui.dp(6)
                Repeater {
                    model: card.word ? [card.word.categoryName, card.word.partOfSpeech].filter(t => t.length > 0) : []
                    delegate: Rectangle {
                        required property string modelData
                        implicitWidth: chipText.implicitWidth + Ui.dp(12)
                        implicitHeight: chipText.implicitHeight + Ui.dp(4)
                        radius: Ui.dp(6)
                        color: DesignTokens.withOpacity(DesignTokens.secondary, 0.12)
                        Label {
                            textFormat: Text.PlainText
                            id: chipText
                            anchors.centerIn: parent
                            text: modelData
                            color: DesignTokens.secondary
                            font.pixelSize: Ui.sp(11)
                        }
                    }
                }
            }
            Rectangle {
                Layout.fillWidth: true
                visible: card.word !== undefined && card.word !== null && card.word.notes.length > 0
                implicitHeight: notesText.implicitHeight + Ui.dp(12)
                radius: Ui.dp(8)
                color: DesignTokens.withOpacity(AppColor.themeTextColor, 0.05)
                Label {
                    textFormat: Text.PlainText
                    id: notesText
                    anchors { left: parent.left; right: parent.right; verticalCenter: parent.verticalCenter; margins: Ui.dp(8) }
                    text: card.word ? "备注: " + card.word.notes : ""
                    color: AppColor.themeSecondaryTextColor
                    font.pixelSize: Ui.sp(12)
                    wrapMode: Text.Wrap
                }
            }
        }

        AudioPlayButton {
            objectName: "favoriteWordPlay"
            Layout.alignment: Qt.AlignVCenter
            size: Ui.dp(32)
            onTapped: card.play()
        }
        ToolButton {
            objectName: "favoriteWordDelete"
            Layout.alignment: Qt.AlignVCenter
            contentItem: MaterialIcon { name: "delete_outline"; size: 22; color: FixedColors.red56 }
            onClicked: card.remove()
        }
    }

    TapArea { anchors.fill: parent; z: -1; onTapped: card.tapped() }
}
