import QtQuick
import Queyan.Design
import Queyan.Widgets

// The keyboard focus ring: an outline just outside its parent while `shown`
// (the parent's active focus unless said otherwise) and the keyboard, not a
// pointer, was used last.
Rectangle {
    property bool shown: parent ? parent.activeFocus : false
    // The parent's corner radius; the ring follows it at its distance.
    property real cornerRadius: 0
    readonly property real gap: 3

    objectName: "focusRing"
    anchors.fill: parent
    anchors.margins: -gap
    z: 100
    visible: shown && FocusVisibility.keyboard
    radius: cornerRadius > 0 ? cornerRadius + gap : 0
    color: "transparent"
    border.width: 2
    border.color: DesignTokens.themeColor
}
