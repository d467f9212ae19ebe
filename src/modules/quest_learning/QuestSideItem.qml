import QtQuick
import QtQuick.Layouts
import Queyan.Design
import Queyan.Widgets

// A row of a level's side list: a numbered or ticked circle and a label;
// the current row is tinted with a stripe on its left edge.
TapArea {
    id: item

    property bool current
    property color circleFill
    // A Material icon in the circle, or the number.
    property string circleIcon
    property string number
    property color numberColor: FixedColors.white
    property string label
    property int labelLines: 1

    implicitHeight: Math.max(Ui.dp(48), labelText.implicitHeight + Ui.dp(16))

    Rectangle {
        anchors.fill: parent
        visible: item.current
        color: DesignTokens.withOpacity(FixedColors.blue55, 0.1)
        Rectangle {
            width: 3
            height: parent.height
            color: FixedColors.blue55
        }
    }

    RowLayout {
        anchors { fill: parent; leftMargin: Ui.dp(16); rightMargin: Ui.dp(12) }
        spacing: Ui.dp(12)

        Rectangle {
            implicitWidth: 28
            implicitHeight: 28
            radius: 14
            color: item.circleFill
            MaterialIcon {
                anchors.centerIn: parent
                visible: item.circleIcon !== ""
                name: item.circleIcon
                size: 16
                color: FixedColors.white
            }
            Text {
                anchors.centerIn: parent
                visible: item.circleIcon === ""
                text: item.number
                textFormat: Text.PlainText
                color: item.numberColor
                font.pixelSize: Ui.sp(13)
                font.bold: true
            }
        }
        Text {
            id: labelText
            objectName: "questSideLabel"
            Layout.fillWidth: true
            text: item.label
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            maximumLineCount: item.labelLines
            elide: Text.ElideRight
            color: item.current ? DesignTokens.textOn(FixedColors.blue55, ThemeService.isDarkMode)
                                : DesignTokens.tones.text
            font.pixelSize: Ui.sp(14)
            font.weight: item.current ? Font.DemiBold : Font.Normal
        }
    }
}
