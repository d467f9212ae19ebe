import QtQuick
import Queyan.Morphology

// The head of the analysed word's record; its forms are in the panel above.
MorphologyResultHead {
    objectName: "adjectiveDeclensionResultCard"

    property var result
    icon: "table_chart"
    view: MorphologyResultCards.adjectiveDeclension(result)
}
