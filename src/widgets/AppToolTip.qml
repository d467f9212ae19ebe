import QtQuick
import QtQuick.Controls
import Queyan.Design
import Queyan.Widgets

// A tooltip that reads on every background: an opaque card beside its parent
// (to the right, or below), so it never covers the item above or the parent.
ToolTip {
    id: tip

    // Qt.RightEdge or Qt.BottomEdge of the parent.
    property int edge: Qt.BottomEdge
    readonly property real gap: 8

    objectName: "appToolTip"
    delay: 500
    margins: 4
    padding: 8
    leftPadding: 12
    rightPadding: 12
    x: parent ? (edge === Qt.RightEdge ? parent.width + gap : (parent.width - width) / 2) : 0
    y: parent ? (edge === Qt.RightEdge ? (parent.height - height) / 2 : parent.height + gap) : 0

    contentItem: Text {
        text: tip.text
        textFormat: Text.PlainText
        color: AppColor.themeTextColor
        font.pixelSize: Ui.sp(13)
        font.bold: tip.font.bold
        wrapMode: Text.Wrap
    }

    background: Rectangle {
        radius: 8
        color: DesignTokens.tones.card
        border.width: 1
        border.color: DesignTokens.tones.tooltipBorder

        BoxShadow {
            anchors.fill: parent
            anchors.margins: -margin
            z: -1
            radius: parent.radius
            blurRadius: 6
            offsetY: 2
            color: DesignTokens.withOpacity(FixedColors.black, ThemeService.isDarkMode ? 0.4 : 0.15)
        }
    }
}
