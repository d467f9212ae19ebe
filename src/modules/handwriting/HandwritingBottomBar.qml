pragma ComponentBehavior: Bound
import QtQuick
import Queyan.Design
import Queyan.Widgets

// The frosted bar at the bottom of a narrow handwriting page: its actions
// spread evenly, each an icon over a label in the primary colour.
// `actions`: [{name, icon, label}]; a tap says which by `triggered(name)`.
FrostedGlass {
    id: bar

    property var actions: []
    readonly property color ink: DesignTokens.readable(DesignTokens.primary, DesignTokens.tones.card, 4.5)
    signal triggered(string name)

    implicitHeight: Ui.dp(76)
    radius: Ui.dp(32)
    padding: 0

    Row {
        anchors.fill: parent
        Repeater {
            model: bar.actions
            TapArea {
                id: action
                required property var modelData
                objectName: "bottomAction_" + modelData.name
                width: bar.width / bar.actions.length
                height: bar.height
                onTapped: bar.triggered(modelData.name)
                Column {
                    anchors.centerIn: parent
                    spacing: Ui.dp(4)
                    MaterialIcon {
                        anchors.horizontalCenter: parent.horizontalCenter
                        name: action.modelData.icon
                        size: 22
                        color: bar.ink
                    }
                    Text {
                        anchors.horizontalCenter: parent.horizontalCenter
                        text: action.modelData.label
                        textFormat: Text.PlainText
                        color: bar.ink
                        font.pixelSize: Ui.sp(12)
                        font.weight: Font.DemiBold
                    }
                }
            }
        }
    }
}
