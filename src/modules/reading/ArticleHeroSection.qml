pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Queyan.Design
import Queyan.Widgets
import Queyan.Domain.Reading

// The reader's head: category, difficulty and length, the title (which can
// be selected and copied) and its translation.
Item {
    id: hero

    required property article article
    property bool large: false

    readonly property bool dark: ThemeService.isDarkMode

    implicitHeight: column.implicitHeight + 2 * Ui.dp(24)

    component Tag: ChoiceChip {
        property string label
        property color tint
        text: label
        verticalRoom: Ui.dp(10)
        fill: DesignTokens.withOpacity(tint, hero.dark ? 0.15 : 0.1)
        iconSize: hero.large ? 16 : 14
        ink: tint
        textSize: Ui.sp(hero.large ? 14 : 12)
        textWeight: Font.DemiBold
    }

    component SelectableText: TextEdit {
        id: edit
        readOnly: true
        selectByMouse: true
        activeFocusOnTab: true
        persistentSelection: true
        wrapMode: TextEdit.Wrap
        textFormat: TextEdit.PlainText
        selectionColor: DesignTokens.withOpacity(DesignTokens.primary, 0.35)
        selectedTextColor: color
        Keys.onMenuPressed: copyMenu.popup(edit, 0, edit.height)
        TapHandler {
            acceptedButtons: Qt.RightButton
            onTapped: eventPoint => copyMenu.popup(edit, eventPoint.position.x, eventPoint.position.y)
        }
        AppMenu {
            id: copyMenu
            AppMenuItem {
                text: "复制"
                iconName: "content_copy"
                onTriggered: {
                    if (edit.selectedText.length === 0)
                        edit.selectAll()
                    edit.copy()
                }
            }
        }
    }

    Rectangle {
        anchors.fill: parent
        radius: Ui.dp(24)
        border.width: 1
        border.color: DesignTokens.withOpacity(FixedColors.white, hero.dark ? 0.1 : 0.6)
        gradient: Gradient {
            GradientStop { position: 0; color: DesignTokens.withOpacity(DesignTokens.tones.card, hero.dark ? 0.6 : 0.8) }
            GradientStop { position: 1; color: DesignTokens.withOpacity(DesignTokens.tones.sheet, hero.dark ? 0.8 : 0.9) }
        }
    }

    ColumnLayout {
        id: column
        anchors { left: parent.left; right: parent.right; top: parent.top; margins: Ui.dp(24) }
        spacing: Ui.dp(16)

        Flow {
            Layout.fillWidth: true
            spacing: Ui.dp(8)
            Tag { objectName: "heroCategory"; icon: "category"; label: hero.article.categoryName; tint: DesignTokens.primaryText }
            Tag { objectName: "heroDifficulty"; icon: "trending_up"; label: hero.article.difficultyName; tint: DesignTokens.tones.wordAccent }
            Tag {
                objectName: "heroWords"
                icon: "text_fields"
                label: hero.article.wordCount + " 词"
                tint: DesignTokens.tones.textMuted
                fill: DesignTokens.withOpacity(DesignTokens.tones.text, hero.dark ? 0.08 : 0.06)
            }
        }
        SelectableText {
            objectName: "heroTitle"
            Layout.fillWidth: true
            text: hero.article.title
            color: DesignTokens.tones.text
            font.bold: true
            font.pixelSize: Ui.sp(hero.large ? 28 : 24)
        }
        SelectableText {
            objectName: "heroTitleTranslation"
            // An empty translation still takes its line; an absent one none.
            visible: hero.article.hasTitleTranslation
            Layout.fillWidth: true
            text: hero.article.titleTranslation
            color: DesignTokens.tones.textMuted
            font.pixelSize: Ui.sp(hero.large ? 18 : 16)
        }
        Rectangle {
            Layout.fillWidth: true
            implicitHeight: 1
            color: DesignTokens.withOpacity(DesignTokens.tones.text, 0.08)
        }
    }
}
