pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Queyan.Design
import Queyan.Widgets
import Queyan.Domain.Dictionary

// The card of the case relations: "接格关系" over one framed item per
// relation (its case, meaning and examples with their play buttons), or a
// loading animation.
Rectangle {
    id: card

    property bool loading: false
    property list<caseRelation> relations
    property real playSize: Ui.dp(32)
    property string logTag: "CaseRelationWidget"
    // Compact cards make the Ruzezon lines tappable and hide empty ones.
    property bool compact: false

    signal wordTap(string word)

    readonly property bool dark: ThemeService.isDarkMode
    readonly property color primary: ThemeService.primaryColor
    readonly property color textColor: DesignTokens.tones.textSoft

    implicitHeight: inner.implicitHeight + Ui.dp(32)
    radius: Ui.dp(16)
    color: DesignTokens.tones.card
    border.width: 1
    border.color: DesignTokens.tones.outline

    Column {
        id: inner
        x: Ui.dp(16)
        y: Ui.dp(16)
        width: parent.width - Ui.dp(32)
        spacing: Ui.dp(10)

        Row {
            spacing: Ui.dp(8)
            MaterialIcon { name: "account_tree"; size: 20; color: card.primary }
            Text { textFormat: Text.PlainText; text: "接格关系"; font.pixelSize: Ui.sp(16); font.weight: Font.DemiBold; color: card.textColor }
        }
        LoadingAnimation {
            anchors.horizontalCenter: parent.horizontalCenter
            visible: card.loading
            size: card.compact ? LoadingSize.Small : LoadingSize.Medium
        }
        Repeater {
            model: card.loading ? [] : card.relations

            Rectangle {
                id: relation
                required property caseRelation modelData
                objectName: "caseRelationItem"
                width: inner.width
                height: relationColumn.implicitHeight + Ui.dp(20)
                radius: Ui.dp(10)
                color: "transparent"
                border.width: 1
                border.color: Qt.rgba(card.primary.r, card.primary.g, card.primary.b, 0.25)

                Column {
                    id: relationColumn
                    x: Ui.dp(10)
                    y: Ui.dp(10)
                    width: parent.width - Ui.dp(20)
                    spacing: Ui.dp(6)
                    RowLayout {
                        width: parent.width
                        MaterialIcon { name: "info"; size: 16; color: card.primary }
                        TextEdit {
                            Layout.fillWidth: true
                            readOnly: true
                            selectByMouse: true
                            wrapMode: TextEdit.Wrap
                            text: relation.modelData.caseDescription
                            color: card.primary
                            font.pixelSize: Ui.sp(14)
                            font.weight: Font.DemiBold
                        }
                    }
                    TextEdit {
                        visible: relation.modelData.meaning !== ""
                        width: parent.width
                        readOnly: true
                        selectByMouse: true
                        wrapMode: TextEdit.Wrap
                        text: relation.modelData.meaning
                        color: card.compact ? FixedColors.grey65 : card.textColor
                        font.pixelSize: Ui.sp(13)
                    }
                    Repeater {
                        model: relation.modelData.examples
                        RowLayout {
                            id: example
                            required property caseRelationExample modelData
                            objectName: "caseRelationExample"
                            width: relationColumn.width
                            Column {
                                Layout.fillWidth: true
                                TextEdit {
                                    visible: example.modelData.russian !== ""
                                    width: parent.width
                                    readOnly: true
                                    selectByMouse: true
                                    wrapMode: TextEdit.Wrap
                                    textFormat: card.compact ? TextEdit.RichText : TextEdit.PlainText
                                    text: card.compact ? DictionaryViewUtils.clickableText(example.modelData.russian, card.primary, card.textColor)
                                                       : example.modelData.russian
                                    color: card.textColor
                                    font.pixelSize: Ui.sp(14)
                                    onLinkActivated: link => card.wordTap(decodeURIComponent(link.substring(5)))
                                }
                                TextEdit {
                                    objectName: "caseRelationChinese"
                                    visible: !card.compact || example.modelData.chinese !== ""
                                    width: parent.width
                                    readOnly: true
                                    selectByMouse: true
                                    wrapMode: TextEdit.Wrap
                                    text: example.modelData.chinese
                                    color: FixedColors.grey65
                                    font.pixelSize: Ui.sp(12)
                                }
                            }
                            AudioPlayButton {
                                objectName: "caseRelationPlay"
                                visible: !card.compact || example.modelData.russian !== ""
                                size: card.playSize
                                gradientColors: [card.primary, card.primary]
                                glowColor: card.primary
                                onTapped: DictionaryViewUtils.play(example.modelData.russian, card.logTag)
                            }
                        }
                    }
                }
            }
        }
    }
}
