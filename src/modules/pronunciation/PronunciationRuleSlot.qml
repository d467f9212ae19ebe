import QtQuick
import Queyan.Widgets
import Queyan.Pronunciation

// A rule card of the list, built with the list (`eager`) or a frame after
// it. Its own file: this Qt's Loader cannot build a component bound to the
// list's context.
LaterLoader {
    id: slot

    property var rule
    property PronunciationController controller

    sourceComponent: Component {
        PronunciationRuleCard {
            modelData: slot.rule
            controller: slot.controller
        }
    }
}
