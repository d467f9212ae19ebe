import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Queyan.Framework
import Queyan.Design
import Queyan.Widgets
import Queyan.Domain.Dictionary

// The case relations of the entry on screen, as its host loaded them;
// nothing while there are none.
Item {
    id: panel

    property bool loading: false
    property list<caseRelation> relations

    objectName: "caseRelationWidget"
    implicitHeight: visible ? frame.implicitHeight : 0
    visible: loading || relations.length > 0

    CaseRelationCard {
        id: frame
        width: panel.width
        loading: panel.loading
        relations: panel.relations
        playSize: Ui.dp(32)
        logTag: "CaseRelationWidget"
    }
}
