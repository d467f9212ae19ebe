import QtQuick
import Queyan.Framework
import Queyan.Design
import Queyan.Widgets
import Queyan.Domain.Settings
import Queyan.Domain.Dictionary

// The case relations of a Ruzezon verb on a word page; it loads them itself
// and follows the study setting that shows case relations.
//   CaseRelationSimpleWidget { word: "думать"; partOfSpeech: "verb"; width: parent.width }
Item {
    id: widget

    property string word
    property string partOfSpeech

    signal wordTap(string word)

    readonly property var studySettings: StudySettings.controller()
    readonly property bool enabledBySetting: !studySettings || studySettings.isCaseRelationEnabled !== false

    // Whether the card has something to show: a host that hides the widget
    // for its own reason ands its condition with this one (`visible: x && showing`).
    readonly property bool showing: enabledBySetting && (loader.loading || loader.relations.length > 0)

    objectName: "caseRelationSimpleWidget"
    visible: showing
    implicitHeight: showing ? card.implicitHeight : 0

    CaseRelationLoader {
        id: loader
        word: widget.word
        partOfSpeech: widget.partOfSpeech
    }

    CaseRelationCard {
        id: card
        visible: widget.showing
        width: widget.width
        compact: true
        loading: loader.loading
        relations: loader.relations
        playSize: Ui.dp(28)
        logTag: "CaseRelationSimpleWidget"
        onWordTap: word => widget.wordTap(word)
    }
}
