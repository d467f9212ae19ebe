import QtQuick
import Queyan.Widgets

// The tooltip of the point, bar or day pointed at in a chart or the
// calendar, above (or below) the box of this item; made only while it
// shows, since a chart is mostly looked at, not pointed at.
Item {
    id: tip

    property bool shown: false
    property string text
    property bool bold: false
    // Above the box; else below it.
    property bool above: true

    Loader {
        anchors.fill: parent
        active: tip.shown
        sourceComponent: Item {
            AppToolTip {
                objectName: "statisticsTip"
                visible: true
                delay: 0
                y: tip.above ? -height - gap : parent.height + gap
                text: tip.text
                font.bold: tip.bold
            }
        }
    }
}
