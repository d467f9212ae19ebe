import QtQuick
import Queyan.Morphology

// The head of the analysed word's record; its forms are in the panel above.
MorphologyResultHead {
    objectName: "verbConjugationResultCard"

    property var result
    icon: "table_chart"
    view: MorphologyResultCards.verbConjugation(result)
}
