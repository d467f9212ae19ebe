import QtQuick
import QtQuick.Layouts
import Queyan.Design
import Queyan.Widgets
import Queyan.Domain.Wordbook
import Queyan.ListeningTraining

// One offered word book: its cover, title and description, and the mark of
// the chosen one. A tap chooses it; it never unchooses.
TapArea {
    id: card

    required property userWordbook modelData
    required property int index
    required property ListeningTrainingController controller

    readonly property bool selected: !!controller && !!controller.selectedWordbook
                                     && controller.selectedWordbook.id === modelData.id

    objectName: "listeningBookCard_" + index
    implicitHeight: row.implicitHeight + Ui.dp(24)
    ringRadius: Ui.dp(16)
    onTapped: controller.selectWordbook(modelData)

    Rectangle {
        objectName: "listeningBookCardFace"
        anchors.fill: parent
        radius: Ui.dp(16)
        color: card.selected ? DesignTokens.withOpacity(DesignTokens.primary, ThemeService.isDarkMode ? 0.2 : 0.08)
                             : DesignTokens.withOpacity(DesignTokens.tones.card, 0.9)
        border.width: card.selected ? Ui.dp(2) : 1
        border.color: card.selected ? DesignTokens.primary : AppColor.themeBorderColor
    }

    RowLayout {
        id: row
        anchors { left: parent.left; right: parent.right; verticalCenter: parent.verticalCenter; margins: Ui.dp(12) }
        spacing: Ui.dp(14)

        WordbookCover {
            objectName: "listeningBookCover"
            title: card.modelData.title
            category: card.modelData.category
        }
        ColumnLayout {
            Layout.fillWidth: true
            spacing: Ui.dp(6)
            Text {
                objectName: "listeningBookTitle"
                Layout.fillWidth: true
                text: card.modelData.title
                textFormat: Text.PlainText
                color: AppColor.themeTextColor
                font.pixelSize: Ui.sp(16)
                font.bold: true
                wrapMode: Text.Wrap
                maximumLineCount: 2
                elide: Text.ElideRight
            }
            Text {
                objectName: "listeningBookDescription"
                Layout.fillWidth: true
                visible: card.modelData.description !== ""
                text: card.modelData.description
                textFormat: Text.PlainText
                color: AppColor.themeSecondaryTextColor
                font.pixelSize: Ui.sp(13)
                maximumLineCount: 1
                elide: Text.ElideRight
            }
        }
        MaterialIcon {
            objectName: "listeningBookMark"
            name: card.selected ? "check_circle" : "radio_button_unchecked"
            size: 24
            color: card.selected ? DesignTokens.iconOn(DesignTokens.primary, ThemeService.isDarkMode)
                                 : AppColor.themeSecondaryTextColor
        }
    }
}
