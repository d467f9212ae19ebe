import QtQuick
import Queyan.Framework
import Queyan.Design
import Queyan.Widgets
import Queyan.Domain.Settings
import Queyan.Domain.Morphology

// The morphology panel of one smart analysis: part of speech, normal forms,
// tagged words, the paradigm tables, root and aspect (with the study switch),
// the lexemes and spelling suggestions; each section hides when it has
// nothing. Its state makes the tables once per result object; this view only
// draws them. Every word shown goes out as wordTap; the host decides.
Column {
    id: root

    // A smartAnalysisResult; a rootAspectAnalysisResult or nothing.
    property var smartResult
    property var rootAspectResult

    signal wordTap(string word)

    readonly property bool dark: cache.dark
    // The scheme's colour is too dark for text on the dark cards.
    readonly property color primary: DesignTokens.primaryText
    readonly property color textColor: DesignTokens.tonesFor(dark).text
    readonly property color mutedColor: DesignTokens.tonesFor(dark).textMuted
    readonly property bool hasResult: smartResult !== undefined && smartResult !== null
                                      && smartResult.primaryPos !== undefined
    readonly property var studySettings: StudySettings.controller()
    readonly property bool shouldShowRootAnalysis: !!studySettings && studySettings.isRootAnalysisEnabled === true
    readonly property bool hasRootReading: rootAspectResult !== undefined && rootAspectResult !== null
                                           && rootAspectResult.rootAnalysis !== undefined
                                           && rootAspectResult.rootAnalysis.length > 0

    spacing: Ui.dp(14)

    MorphologyPanelState {
        id: cache
        smartResult: root.hasResult ? root.smartResult : null
    }

    Row {
        objectName: "morphologyHeader"
        spacing: Ui.dp(8)
        MaterialIcon { name: "analytics"; size: 20; color: root.primary; anchors.verticalCenter: parent.verticalCenter }
        Text {
            textFormat: Text.PlainText
            anchors.verticalCenter: parent.verticalCenter
            text: "形态学分析"
            color: root.textColor
            font.pixelSize: Ui.sp(16)
            font.weight: Font.DemiBold
        }
    }

    Rectangle {
        objectName: "morphologyPos"
        visible: root.hasResult && root.smartResult.primaryPos !== ""
        width: posRow.implicitWidth + Ui.dp(24)
        height: posRow.implicitHeight + Ui.dp(12)
        radius: height / 2
        color: Qt.rgba(root.primary.r, root.primary.g, root.primary.b, 0.12)
        Row {
            id: posRow
            anchors.centerIn: parent
            spacing: Ui.dp(6)
            MaterialIcon { name: "category"; size: 16; color: root.primary; anchors.verticalCenter: parent.verticalCenter }
            Text {
                objectName: "morphologyPosText"
                anchors.verticalCenter: parent.verticalCenter
                text: root.hasResult ? MorphologyTranslator.translatePos(root.smartResult.primaryPos) : ""
                textFormat: Text.PlainText
                color: root.primary
                font.pixelSize: Ui.sp(14)
                font.weight: Font.DemiBold
            }
        }
    }

    Column {
        objectName: "morphologyNormalForms"
        visible: root.hasResult && root.smartResult.normalForms.length > 0
        width: root.width
        spacing: Ui.dp(8)
        Text { textFormat: Text.PlainText; text: "单词原形"; width: root.width; color: root.textColor; font.pixelSize: Ui.sp(15); font.weight: Font.DemiBold }
        Flow {
            width: parent.width
            spacing: Ui.dp(8)
            Repeater {
                model: root.hasResult ? root.smartResult.normalForms : []
                MorphologyWordChip {
                    required property string modelData
                    objectName: "morphologyNormalForm"
                    word: modelData
                    textSize: Ui.sp(14)
                    onTap: word => root.wordTap(word)
                }
            }
        }
    }

    Column {
        objectName: "morphologyPosTagging"
        visible: root.hasResult && root.smartResult.posTags.length > 0
        width: root.width
        spacing: Ui.dp(8)
        Text { textFormat: Text.PlainText; text: "词性标注"; width: root.width; color: root.textColor; font.pixelSize: Ui.sp(15); font.weight: Font.DemiBold }
        Repeater {
            model: root.hasResult ? root.smartResult.posTags : []
            Rectangle {
                id: tagItem
                required property posTag modelData
                objectName: "morphologyPosTag"
                width: root.width
                height: tagColumn.implicitHeight + Ui.dp(16)
                radius: Ui.dp(10)
                color: Qt.rgba(root.primary.r, root.primary.g, root.primary.b, root.dark ? 0.1 : 0.05)
                Column {
                    id: tagColumn
                    x: Ui.dp(10)
                    y: Ui.dp(8)
                    width: parent.width - Ui.dp(20)
                    spacing: Ui.dp(6)
                    Text {
                        text: tagItem.modelData.word
                        textFormat: Text.PlainText
                        color: root.textColor
                        font.pixelSize: Ui.sp(13)
                        font.weight: Font.DemiBold
                    }
                    Flow {
                        visible: tagItem.modelData.grammemes.length > 0
                        width: parent.width
                        spacing: Ui.dp(4)
                        Repeater {
                            model: tagItem.modelData.grammemes
                            Rectangle {
                                required property string modelData
                                width: grammemeText.implicitWidth + Ui.dp(10)
                                height: grammemeText.implicitHeight + Ui.dp(4)
                                radius: Ui.dp(4)
                                color: Qt.rgba(root.primary.r, root.primary.g, root.primary.b, 0.12)
                                Text {
                                    id: grammemeText
                                    anchors.centerIn: parent
                                    text: MorphologyTranslator.translateGrammeme(parent.modelData)
                                    textFormat: Text.PlainText
                                    color: root.primary
                                    font.pixelSize: Ui.sp(9)
                                }
                            }
                        }
                    }
                }
                TapArea {
                    anchors.fill: parent
                    ringRadius: parent.radius
                    onTapped: root.wordTap(tagItem.modelData.word)
                }
            }
        }
    }

    Column {
        objectName: "morphologyDeclension"
        visible: cache.hasNounDeclension || cache.hasAdjectiveDeclension || cache.hasVerbConjugation
        width: root.width
        spacing: Ui.dp(10)
        Text { textFormat: Text.PlainText; text: "变格变位"; width: root.width; color: root.textColor; font.pixelSize: Ui.sp(15); font.weight: Font.DemiBold }

        Text { textFormat: Text.PlainText; visible: cache.hasNounDeclension; text: cache.nounTitle; objectName: "nounTableCaption"; color: root.mutedColor; font.pixelSize: Ui.sp(13); font.weight: Font.Medium }
        MorphologyPanelTable {
            objectName: "nounTable"
            visible: cache.hasNounDeclension
            width: parent.width
            primaryStyle: true
            dark: cache.dark
            cellTextSize: Ui.sp(13)
            headers: ["格", MorphologyTranslator.translateGrammeme("sing"), MorphologyTranslator.translateGrammeme("plur")]
            rows: cache.nounRows
            onWordTap: word => root.wordTap(word)
        }

        Text { textFormat: Text.PlainText; visible: cache.hasAdjectiveDeclension; text: "形容词变格"; color: root.mutedColor; font.pixelSize: Ui.sp(13); font.weight: Font.Medium }
        MorphologyPanelTable {
            objectName: "adjectiveTable"
            visible: cache.hasAdjectiveDeclension
            width: parent.width
            dark: cache.dark
            labelWidth: Ui.dp(120)
            minimumWidth: Ui.dp(500)
            headers: ["格", "阳性单数", "阴性单数", "中性单数", "复数"]
            rows: cache.adjectiveRows
            onWordTap: word => root.wordTap(word)
        }

        Text { textFormat: Text.PlainText; visible: cache.hasVerbConjugation; text: "动词变位"; objectName: "verbCaption"; color: root.mutedColor; font.pixelSize: Ui.sp(13); font.weight: Font.Medium }
        Column {
            objectName: "verbConjugation"
            visible: cache.hasVerbConjugation
            width: parent.width
            spacing: Ui.dp(16)
            MorphologyPanelTable {
                objectName: "presentTable"
                visible: cache.hasPresentTable
                width: parent.width
                dark: cache.dark
                minimumWidth: Ui.dp(400)
                headers: ["人称", "单数", "复数"]
                rows: cache.presentRows
                onWordTap: word => root.wordTap(word)
            }
            MorphologyPanelTable {
                objectName: "pastTable"
                visible: cache.hasPastTable
                width: parent.width
                dark: cache.dark
                minimumWidth: Ui.dp(300)
                headers: ["性/数", "形式"]
                rows: cache.pastRows
                onWordTap: word => root.wordTap(word)
            }
            Repeater {
                model: cache.verbCategories
                Column {
                    id: category
                    required property morphologyVerbCategory modelData
                    objectName: "verbCategory"
                    width: parent.width
                    spacing: Ui.dp(8)
                    Rectangle {
                        width: parent.width
                        height: Ui.dp(36)
                        radius: Ui.dp(8)
                        color: Qt.rgba(root.primary.r, root.primary.g, root.primary.b, cache.dark ? 0.1 : 0.05)
                        border.width: 1
                        border.color: Qt.rgba(root.primary.r, root.primary.g, root.primary.b, 0.2)
                        Row {
                            x: Ui.dp(10)
                            anchors.verticalCenter: parent.verticalCenter
                            spacing: Ui.dp(6)
                            MaterialIcon { name: "play_arrow"; size: 16; color: root.primary; anchors.verticalCenter: parent.verticalCenter }
                            Text {
                                textFormat: Text.PlainText
                                anchors.verticalCenter: parent.verticalCenter
                                text: category.modelData.name
                                color: root.primary
                                font.pixelSize: Ui.sp(14)
                                font.weight: Font.DemiBold
                            }
                            Rectangle {
                                anchors.verticalCenter: parent.verticalCenter
                                width: countText.implicitWidth + Ui.dp(10)
                                height: countText.implicitHeight + Ui.dp(4)
                                radius: height / 2
                                color: root.primary
                                Text {
                                    textFormat: Text.PlainText
                                    id: countText
                                    anchors.centerIn: parent
                                    text: category.modelData.forms.length + " 个"
                                    color: "white"
                                    font.pixelSize: Ui.sp(10)
                                    font.weight: Font.Medium
                                }
                            }
                        }
                    }
                    Flow {
                        width: parent.width
                        spacing: Ui.dp(6)
                        Repeater {
                            model: category.modelData.forms
                            MorphologyWordChip {
                                required property string modelData
                                word: modelData
                                onTap: word => root.wordTap(word)
                            }
                        }
                    }
                }
            }
        }
    }

    Column {
        objectName: "morphologyRootAspect"
        visible: root.shouldShowRootAnalysis && root.hasRootReading
        width: root.width
        spacing: Ui.dp(10)
        Row {
            spacing: Ui.dp(8)
            MaterialIcon { name: "eco"; size: 18; color: root.primary; anchors.verticalCenter: parent.verticalCenter }
            Text {
                textFormat: Text.PlainText
                anchors.verticalCenter: parent.verticalCenter
                text: "词根分析"
                color: root.textColor
                font.pixelSize: Ui.sp(15)
                font.weight: Font.DemiBold
            }
        }
        Loader {
            width: parent.width
            active: root.hasRootReading
            sourceComponent: MorphologyRootAspectBox {
                width: root.width
                reading: root.rootAspectResult.rootAnalysis[0]
                dark: cache.dark
                onWordTap: word => root.wordTap(word)
            }
        }
    }

    Column {
        objectName: "morphologyLexemes"
        visible: cache.lexemes.length > 0
        width: root.width
        spacing: Ui.dp(10)
        Text { textFormat: Text.PlainText; text: "词干词族"; width: root.width; color: root.textColor; font.pixelSize: Ui.sp(15); font.weight: Font.DemiBold }
        Repeater {
            model: cache.lexemes
            Rectangle {
                id: lexemeCard
                required property morphologyLexemeView modelData
                readonly property bool expanded: cache.expandedLexemes.indexOf(modelData.word) >= 0
                objectName: "morphologyLexeme"
                width: root.width
                height: lexemeColumn.implicitHeight + Ui.dp(20)
                radius: Ui.dp(12)
                color: Qt.rgba(root.primary.r, root.primary.g, root.primary.b, cache.dark ? 0.08 : 0.04)
                border.width: 1
                border.color: Qt.rgba(root.primary.r, root.primary.g, root.primary.b, 0.2)
                Column {
                    id: lexemeColumn
                    x: Ui.dp(10)
                    y: Ui.dp(10)
                    width: parent.width - Ui.dp(20)
                    spacing: Ui.dp(8)
                    Item {
                        width: parent.width
                        height: Ui.dp(32)
                        Row {
                            anchors.verticalCenter: parent.verticalCenter
                            width: parent.width
                            spacing: Ui.dp(8)
                            MaterialIcon { id: treeIcon; name: "account_tree"; size: 18; color: root.primary; anchors.verticalCenter: parent.verticalCenter }
                            Text {
                                anchors.verticalCenter: parent.verticalCenter
                                width: parent.width - treeIcon.width - countBadge.width - arrow.width - Ui.dp(24)
                                elide: Text.ElideRight
                                text: lexemeCard.modelData.word
                                textFormat: Text.PlainText
                                color: root.primary
                                font.pixelSize: Ui.sp(15)
                                font.weight: Font.DemiBold
                            }
                            Rectangle {
                                id: countBadge
                                anchors.verticalCenter: parent.verticalCenter
                                width: formCount.implicitWidth + Ui.dp(12)
                                height: formCount.implicitHeight + Ui.dp(4)
                                radius: height / 2
                                color: Qt.rgba(root.primary.r, root.primary.g, root.primary.b, 0.15)
                                Text {
                                    textFormat: Text.PlainText
                                    id: formCount
                                    objectName: "lexemeCount"
                                    anchors.centerIn: parent
                                    text: lexemeCard.modelData.forms.length + " 个词形"
                                    color: root.primary
                                    font.pixelSize: Ui.sp(11)
                                    font.weight: Font.Medium
                                }
                            }
                            MaterialIcon {
                                id: arrow
                                name: lexemeCard.expanded ? "expand_less" : "expand_more"
                                size: 20
                                color: root.primary
                                anchors.verticalCenter: parent.verticalCenter
                            }
                        }
                        TapArea {
                            objectName: "lexemeHeader"
                            anchors.fill: parent
                            ringRadius: Ui.dp(6)
                            onTapped: cache.toggleLexeme(lexemeCard.modelData.word)
                        }
                    }
                    Flow {
                        width: parent.width
                        spacing: Ui.dp(6)
                        Repeater {
                            model: lexemeCard.expanded ? lexemeCard.modelData.forms : lexemeCard.modelData.preview
                            MorphologyWordChip {
                                required property string modelData
                                objectName: "lexemeForm"
                                word: modelData
                                onTap: word => root.wordTap(word)
                            }
                        }
                    }
                    Item {
                        objectName: "lexemeMore"
                        visible: !lexemeCard.expanded && lexemeCard.modelData.moreText !== ""
                        width: parent.width
                        height: visible ? moreRow.implicitHeight + Ui.dp(8) : 0
                        Row {
                            id: moreRow
                            y: Ui.dp(4)
                            width: parent.width
                            spacing: Ui.dp(6)
                            MaterialIcon { id: dots; name: "more_horiz"; size: 16; color: root.mutedColor }
                            Text {
                                textFormat: Text.PlainText
                                objectName: "lexemeMoreText"
                                width: parent.width - dots.width - Ui.dp(6)
                                text: lexemeCard.modelData.moreText
                                color: root.mutedColor
                                font.pixelSize: Ui.sp(12)
                                font.italic: true
                                wrapMode: Text.Wrap
                                maximumLineCount: 2
                                elide: Text.ElideRight
                            }
                        }
                        TapArea {
                            anchors.fill: parent
                            onTapped: cache.expandLexeme(lexemeCard.modelData.word)
                        }
                    }
                }
            }
        }
    }

    Column {
        objectName: "morphologySpellCheck"
        visible: cache.suggestions.length > 0
        width: root.width
        spacing: Ui.dp(8)
        Text { textFormat: Text.PlainText; text: "拼写建议"; width: root.width; color: root.textColor; font.pixelSize: Ui.sp(15); font.weight: Font.DemiBold }
        Flow {
            width: parent.width
            spacing: Ui.dp(8)
            Repeater {
                model: cache.suggestions
                MorphologyWordChip {
                    required property string modelData
                    objectName: "morphologySuggestion"
                    word: modelData
                    tint: DesignTokens.tonesFor(root.dark).cautionText
                    onTap: word => root.wordTap(word)
                }
            }
        }
    }
}
