import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Queyan.Framework
import Queyan.Design
import Queyan.Widgets
import Queyan.Domain.Dictionary

// The case relations of the dictionary's entry on screen, as the dictionary
// controller loaded them; nothing while it has none.
Item {
    id: panel

    readonly property var controller: Registry.find("DictionaryController")
    readonly property bool loading: controller ? controller.isLoadingCaseRelation : false
    readonly property var relations: controller ? controller.caseRelations : []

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
