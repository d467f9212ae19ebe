import QtQuick
import Queyan.Morphology

// The head of the analysed word's record; its forms are in the panel above.
MorphologyResultHead {
    objectName: "comprehensiveChangesResultCard"

    property var result
    icon: "analytics"
    view: MorphologyResultCards.comprehensiveChanges(result)
}
