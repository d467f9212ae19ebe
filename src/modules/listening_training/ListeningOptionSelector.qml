import QtQuick
import QtQuick.Layouts
import Queyan.Framework
import Queyan.Design
import Queyan.Widgets

// A heading and two equally wide choices; the one whose value is `current`
// is drawn selected. A tap reports the button's value, the selected one's too.
ColumnLayout {
    id: selector

    property string heading
    property string name
    property var current
    // Each {label, icon, value}.
    property var options: []

    signal chosen(var value)

    spacing: Ui.dp(10)

    Text {
        text: selector.heading
        textFormat: Text.PlainText
        color: AppColor.themeTextColor
        font.pixelSize: Ui.sp(16)
        font.bold: true
    }

    RowLayout {
        Layout.fillWidth: true
        spacing: Ui.dp(12)

        Repeater {
            model: selector.options

            delegate: TapArea {
                id: choice

                required property var modelData
                required property int index
                readonly property bool selected: modelData.value === selector.current

                objectName: selector.name + "_" + index
                Layout.fillWidth: true
                Layout.preferredWidth: 1
                implicitHeight: Ui.dp(48)
                ringRadius: Ui.dp(12)
                onTapped: selector.chosen(modelData.value)

                Rectangle {
                    anchors.fill: parent
                    radius: Ui.dp(12)
                    color: DesignTokens.tones.optionFill
                    border.width: 1
                    border.color: AppColor.themeBorderColor
                }
                Rectangle {
                    anchors.fill: parent
                    radius: Ui.dp(12)
                    opacity: choice.selected ? 1 : 0
                    Behavior on opacity { NumberAnimation { duration: Navigator.animated ? 200 : 0 } }
                    gradient: Gradient {
                        orientation: Gradient.Horizontal
                        GradientStop { position: 0; color: DesignTokens.primary }
                        GradientStop { position: 1; color: DesignTokens.secondary }
                    }
                }
                Row {
                    anchors.centerIn: parent
                    spacing: Ui.dp(6)
                    MaterialIcon {
                        anchors.verticalCenter: parent.verticalCenter
                        name: choice.modelData.icon
                        size: 18
                        color: choice.selected ? "white" : AppColor.themeSecondaryTextColor
                    }
                    Text {
                        anchors.verticalCenter: parent.verticalCenter
                        text: choice.modelData.label
                        textFormat: Text.PlainText
                        color: choice.selected ? "white" : AppColor.themeSecondaryTextColor
                        font.pixelSize: Ui.sp(14)
                        font.bold: choice.selected
                    }
                }
            }
        }
    }
}
