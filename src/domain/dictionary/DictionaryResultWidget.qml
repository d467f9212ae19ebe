import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Queyan.Framework
import Queyan.Design
import Queyan.Widgets
import Queyan.Domain.Morphology
import Queyan.Domain.Dictionary

// One dictionary entry as a scrolling column of cards. The host gives the
// entry, the favourite flags and what it loaded for the entry (morphology,
// case relations), and takes the three actions:
//   DictionaryResultWidget { dictionaryData: c.dictionaryData; isFavorited: c.isFavorited
//                            morphologyAnalysis: c.morphologyAnalysis; caseRelations: c.caseRelations
//                            onFavoriteToggle: c.favorite(); onCopyAll: c.copyAll(); onWordTap: w => c.lookUp(w) }
ListView {
    id: root

    property var dictionaryData
    property bool isFavorited: false
    property bool isCheckingFavorite: false
    property bool isTogglingFavorite: false
    // The copy-all and favourite buttons; a host without the dictionary's
    // entry hides them.
    property bool actionsShown: true
    // The entry's morphology analysis and case relations, when the host has
    // them; a host without them shows neither card.
    property var morphologyAnalysis
    property var rootAspectAnalysis
    property list<caseRelation> caseRelations
    property bool caseRelationsLoading: false

    signal favoriteToggle()
    signal copyAll()
    signal wordTap(string word)

    readonly property dictionaryResultView view: cards.view
    readonly property bool dark: ThemeService.isDarkMode
    readonly property color primary: ThemeService.primaryColor
    readonly property color textColor: DesignTokens.tones.textSoft
    readonly property color mutedColor: DesignTokens.tones.textMeta
    readonly property color cardColor: DesignTokens.tones.card

    function followLink(link) {
        if (link.startsWith("word:"))
            root.wordTap(decodeURIComponent(link.substring(5)))
    }

    objectName: "dictionaryResultWidget"
    clip: true
    boundsBehavior: Flickable.StopAtBounds
    topMargin: Ui.dp(16)
    bottomMargin: Ui.dp(16)
    model: cards.rows
    // Only the rows on screen are built.
    cacheBuffer: 0
    delegate: Item {
        id: slot
        required property dictionaryResultRow modelData
        required property string kind
        required property string card
        required property bool gap
        readonly property real inset: Ui.dp(16)
        width: root.width
        height: piece.height + (gap && piece.height > 0 ? Ui.dp(12) : 0)

        Loader {
            id: piece
            objectName: "card_" + (slot.kind === "card" ? slot.card : slot.kind)
            x: slot.inset
            width: slot.width - 2 * slot.inset
            sourceComponent: {
                switch (slot.kind) {
                case "usageHead": return usageHead
                case "usageRow": return usageRow
                }
                switch (slot.card) {
                case "main": return mainCard
                case "grammar": return grammarCard
                case "caseRelation": return caseRelationCard
                case "morphology": return morphologyCard
                case "sentence": return sentenceCard
                case "related": return relatedCard
                case "etymology": return etymologyCard
                case "cultural": return culturalCard
                case "explanation": return explanationCard
                }
                return null
            }
            onLoaded: if (item.row !== undefined) item.row = slot.modelData
        }
    }

    DictionaryResultCards {
        id: cards
        dictionaryData: root.dictionaryData
        primaryColor: root.primary
        textColor: root.textColor
    }

    component Card: Rectangle {
        id: card
        default property alias content: inner.data
        property string title
        property string icon
        property color accent: root.primary
        implicitHeight: visible ? inner.implicitHeight + Ui.dp(32) : 0
        radius: Ui.dp(16)
        color: root.cardColor
        border.width: 1
        border.color: DesignTokens.tones.outline
        Column {
            id: inner
            x: Ui.dp(16)
            y: Ui.dp(16)
            width: parent.width - Ui.dp(32)
            spacing: Ui.dp(10)
            Row {
                visible: card.title !== ""
                spacing: Ui.dp(8)
                MaterialIcon { name: card.icon; size: 20; color: card.accent }
                Text {
                    textFormat: Text.PlainText
                    text: card.title
                    font.pixelSize: Ui.sp(16)
                    font.weight: Font.DemiBold
                    color: root.textColor
                }
            }
        }
    }

    component Selectable: TextEdit {
        width: parent ? parent.width : implicitWidth
        readOnly: true
        selectByMouse: true
        wrapMode: TextEdit.Wrap
        color: root.textColor
        font.pixelSize: Ui.sp(14)
    }

    component RichSelectable: Selectable {
        textFormat: TextEdit.RichText
        onLinkActivated: link => root.followLink(link)
        HoverHandler {
            cursorShape: parent.hoveredLink !== "" ? Qt.PointingHandCursor : Qt.IBeamCursor
        }
    }

    component PlayButton: AudioPlayButton {
        property string text
        property string logTag: "DictionaryResultWidget"
        size: Ui.dp(36)
        gradientColors: [root.primary, Qt.lighter(root.primary, 1.3)]
        glowColor: root.primary
        onTapped: DictionaryViewUtils.play(text, logTag)
    }

    Component {
        id: mainCard
        Card {
            Item {
                width: parent.width
                height: Ui.dp(32)
                Rectangle {
                    visible: root.view.hasPartOfSpeech
                    anchors.verticalCenter: parent.verticalCenter
                    width: posText.implicitWidth + Ui.dp(16)
                    height: Ui.dp(24)
                    radius: Ui.dp(12)
                    color: Qt.rgba(root.primary.r, root.primary.g, root.primary.b, 0.12)
                    Text {
                        textFormat: Text.PlainText
                        id: posText
                        anchors.centerIn: parent
                        text: root.view.partOfSpeech
                        color: root.primary
                        font.pixelSize: Ui.sp(12)
                    }
                }
                Row {
                    anchors.right: parent.right
                    spacing: Ui.dp(8)
                    UnifiedAppBarButton {
                        objectName: "copyAllButton"
                        visible: root.actionsShown
                        icon: "content_copy"
                        tooltip: "复制全部"
                        onPressed: root.copyAll()
                    }
                    UnifiedAppBarButton {
                        objectName: "reportButton"
                        icon: "report_problem"
                        tooltip: "反馈问题"
                        onPressed: cards.report()
                    }
                }
            }
            RowLayout {
                width: parent.width
                spacing: Ui.dp(12)
                Column {
                    Layout.fillWidth: true
                    spacing: Ui.dp(6)
                    Selectable {
                        objectName: "headwordText"
                        text: root.view.headword
                        color: root.primary
                        font.pixelSize: Ui.sp(28)
                        font.bold: true
                    }
                    Selectable {
                        visible: root.view.transcription !== ""
                        text: "[" + root.view.transcription + "]"
                        font.family: "Menlo"
                        color: root.mutedColor
                    }
                    Selectable {
                        objectName: "translationText"
                        text: root.view.translation
                        font.pixelSize: Ui.sp(16)
                    }
                }
                Column {
                    spacing: Ui.dp(10)
                    PlayButton {
                        objectName: "headwordPlayButton"
                        text: root.view.headword
                        size: Ui.dp(44)
                    }
                    Rectangle {
                        id: favoriteButton
                        // Guarded: the button may still hear of a change while
                        // the entry around it is being taken down.
                        readonly property bool busy: root ? root.isCheckingFavorite || root.isTogglingFavorite : false
                        readonly property bool favorited: root ? root.isFavorited : false
                        objectName: "favoriteButton"
                        visible: root.actionsShown
                        width: Ui.dp(44)
                        height: Ui.dp(44)
                        radius: Ui.dp(12)
                        color: favoriteButton.favorited ? FixedColors.pink94 : DesignTokens.tones.chip
                        MaterialIcon {
                            anchors.centerIn: parent
                            visible: !favoriteButton.busy
                            name: favoriteButton.favorited ? "favorite" : "favorite_border"
                            size: 22
                            color: favoriteButton.favorited ? FixedColors.pink51 : FixedColors.grey65
                        }
                        BusyIndicator {
                            objectName: "favoriteSpinner"
                            anchors.centerIn: parent
                            visible: favoriteButton.busy
                            running: visible
                            width: Ui.dp(20)
                            height: Ui.dp(20)
                        }
                        TapArea {
                            anchors.fill: parent
                            enabled: !favoriteButton.busy
                            onTapped: root.favoriteToggle()
                        }
                    }
                }
            }
            Rectangle {
                visible: root.view.isRuzezon
                width: parent.width
                height: handwriting.implicitHeight + Ui.dp(36)
                radius: Ui.dp(10)
                color: DesignTokens.tones.entryPanel
                Column {
                    x: Ui.dp(12)
                    y: Ui.dp(8)
                    spacing: Ui.dp(4)
                    Text { textFormat: Text.PlainText; text: "手写体演示"; font.pixelSize: Ui.sp(11); color: root.mutedColor }
                    SimpleHandwritingWidget {
                        id: handwriting
                        objectName: "handwritingText"
                        width: parent.parent.width - Ui.dp(24)
                        text: root.view.russianWord
                        fontSize: Ui.sp(18)
                    }
                }
            }
        }
    }

    Component {
        id: grammarCard
        Card {
            title: "语法信息"
            icon: "school"
            Repeater {
                model: root.view.grammarRows
                Rectangle {
                    required property dictionaryLabeledText modelData
                    width: parent.width
                    height: grammarRow.implicitHeight + Ui.dp(16)
                    radius: Ui.dp(8)
                    color: DesignTokens.tones.panel
                    Selectable {
                        id: grammarRow
                        x: Ui.dp(12)
                        y: Ui.dp(8)
                        width: parent.width - Ui.dp(24)
                        text: parent.modelData.label + ": " + parent.modelData.text
                    }
                }
            }
            Rectangle {
                visible: root.view.isRuzezon
                width: parent.width
                height: stressColumn.implicitHeight + Ui.dp(16)
                radius: Ui.dp(8)
                color: DesignTokens.tones.panel
                Column {
                    id: stressColumn
                    x: Ui.dp(12)
                    y: Ui.dp(8)
                    width: parent.width - Ui.dp(24)
                    spacing: Ui.dp(4)
                    Item {
                        width: parent.width
                        height: Math.max(stressLabel.implicitHeight, Ui.dp(32))
                        Selectable {
                            id: stressLabel
                            anchors.verticalCenter: parent.verticalCenter
                            width: parent.width - Ui.dp(40)
                            text: "重音标注: " + root.view.russianWord
                        }
                        PlayButton {
                            anchors.right: parent.right
                            anchors.verticalCenter: parent.verticalCenter
                            size: Ui.dp(32)
                            text: root.view.russianWord
                        }
                    }
                    WordStressWidget {
                        objectName: "dictionaryWordStress"
                        width: parent.width
                        word: root.view.isRuzezon ? root.view.russianWord : ""
                        fontSize: 16
                        displayStyle: WordStressDisplayStyle.Standard
                        alignment: Qt.AlignLeft
                        showCopyButton: true
                        showLoading: false
                    }
                }
            }
        }
    }

    Component {
        id: caseRelationCard
        CaseRelationWidget {
            loading: root.caseRelationsLoading
            relations: root.caseRelations
        }
    }

    Component {
        id: morphologyCard
        Card {
            id: morphology
            // The host's analysis, once it has answered.
            readonly property var analysis: root.morphologyAnalysis
            objectName: "morphologyAnalysisCard"
            visible: !!analysis
            title: "形态学分析"
            icon: "science"
            MorphologyAnalysisWidget {
                width: parent.width
                smartResult: morphology.analysis
                rootAspectResult: root.rootAspectAnalysis
                onWordTap: word => root.wordTap(word)
            }
        }
    }

    // A usage card in pieces: its heading, then one row per example; the
    // last row closes the card.
    Component {
        id: usageHead
        Rectangle {
            id: head
            property dictionaryResultRow row
            implicitHeight: Ui.dp(52)
            radius: Ui.dp(16)
            color: root.cardColor
            Rectangle { width: parent.width; height: parent.radius; anchors.bottom: parent.bottom; color: parent.color }
            Row {
                x: Ui.dp(16)
                y: Ui.dp(16)
                spacing: Ui.dp(8)
                MaterialIcon { name: head.row.icon; size: 20; color: root.primary }
                Text {
                    textFormat: Text.PlainText
                    text: head.row.title
                    font.pixelSize: Ui.sp(16)
                    font.weight: Font.DemiBold
                    color: root.textColor
                }
            }
        }
    }

    Component {
        id: usageRow
        Rectangle {
            id: usageItem
            property dictionaryResultRow row
            objectName: "usageRow"
            implicitHeight: exampleRow.implicitHeight + (row.gap ? Ui.dp(20) : Ui.dp(8))
            radius: row.gap ? Ui.dp(16) : 0
            color: root.cardColor
            Rectangle { visible: usageItem.row.gap; width: parent.width; height: parent.radius; color: parent.color }
            RowLayout {
                id: exampleRow
                x: Ui.dp(16)
                y: Ui.dp(4)
                width: parent.width - Ui.dp(32)
                spacing: Ui.dp(8)
                Column {
                    Layout.fillWidth: true
                    spacing: Ui.dp(2)
                    RichSelectable { text: usageItem.row.russianHtml }
                    RichSelectable { text: usageItem.row.chineseHtml; font.pixelSize: Ui.sp(13) }
                }
                PlayButton { size: Ui.dp(32); text: usageItem.row.russian }
            }
        }
    }

    Component {
        id: sentenceCard
        Card {
            title: "句子分析"
            icon: "analytics"
            Repeater {
                model: root.view.sentence
                Column {
                    required property dictionaryLabeledText modelData
                    width: parent.width
                    spacing: Ui.dp(2)
                    Text { textFormat: Text.PlainText; text: parent.modelData.label; color: root.primary; font.pixelSize: Ui.sp(13); font.weight: Font.DemiBold }
                    Selectable { text: parent.modelData.text }
                }
            }
        }
    }

    Component {
        id: relatedCard
        Card {
            title: "相关词汇"
            icon: "link"
            Repeater {
                model: root.view.related
                Column {
                    id: group
                    required property dictionaryWordGroup modelData
                    width: parent.width
                    spacing: Ui.dp(6)
                    Text { textFormat: Text.PlainText; text: group.modelData.label; color: root.mutedColor; font.pixelSize: Ui.sp(13) }
                    Flow {
                        width: parent.width
                        spacing: Ui.dp(8)
                        Repeater {
                            model: group.modelData.words
                            Rectangle {
                                required property string modelData
                                width: chip.implicitWidth + Ui.dp(20)
                                height: Ui.dp(30)
                                radius: Ui.dp(15)
                                color: Qt.rgba(root.primary.r, root.primary.g, root.primary.b, 0.1)
                                border.color: root.primary
                                border.width: 1
                                Text {
                                    textFormat: Text.PlainText
                                    id: chip
                                    anchors.centerIn: parent
                                    text: parent.modelData
                                    font.underline: true
                                    font.pixelSize: Ui.sp(14)
                                    color: root.primary
                                }
                                TapArea { anchors.fill: parent; onTapped: root.wordTap(parent.modelData) }
                            }
                        }
                    }
                }
            }
        }
    }

    Component {
        id: etymologyCard
        Card { title: "词源信息"; icon: "history_edu"; Selectable { text: root.view.etymology } }
    }

    Component {
        id: culturalCard
        Card { title: "文化背景"; icon: "public"; Selectable { text: root.view.culturalNotes } }
    }

    Component {
        id: explanationCard
        Card {
            title: "详细解释"
            icon: "lightbulb"
            Repeater {
                model: root.view.explanation
                Rectangle {
                    id: box
                    required property dictionaryExplanationSection modelData
                    width: parent.width
                    height: section.implicitHeight + Ui.dp(24)
                    radius: Ui.dp(10)
                    color: "transparent"
                    border.width: 1
                    border.color: Qt.rgba(Qt.color(modelData.color).r, Qt.color(modelData.color).g, Qt.color(modelData.color).b, 0.3)
                    Column {
                        id: section
                        x: Ui.dp(12)
                        y: Ui.dp(12)
                        width: parent.width - Ui.dp(24)
                        spacing: Ui.dp(6)
                        Row {
                            spacing: Ui.dp(6)
                            MaterialIcon { name: box.modelData.icon; size: 18; color: box.modelData.color }
                            Text {
                                textFormat: Text.PlainText
                                text: box.modelData.title
                                color: box.modelData.color
                                font.pixelSize: Ui.sp(14)
                                font.weight: Font.DemiBold
                            }
                        }
                        Repeater {
                            model: box.modelData.bullets
                            Row {
                                required property string modelData
                                width: section.width
                                spacing: Ui.dp(8)
                                Rectangle {
                                    y: Ui.dp(8)
                                    width: Ui.dp(6)
                                    height: Ui.dp(6)
                                    radius: Ui.dp(3)
                                    color: box.modelData.color
                                }
                                Selectable { width: parent.width - Ui.dp(14); text: parent.modelData }
                            }
                        }
                    }
                }
            }
        }
    }
}
