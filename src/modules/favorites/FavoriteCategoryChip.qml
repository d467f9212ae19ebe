import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Queyan.Design
import Queyan.Widgets

// One chip of the category filter: the name and, above 0, its count.
Rectangle {
    id: chip

    property string name
    property int count: 0
    property bool selected: false

    signal tapped()

    objectName: "favoriteChip"
    implicitWidth: row.implicitWidth + Ui.dp(24)
    implicitHeight: Ui.dp(34)
    radius: height / 2
    color: selected ? DesignTokens.primary : DesignTokens.withOpacity(AppColor.themeCardColor, 0.7)
    border.width: selected ? Ui.dp(2) : Ui.dp(1)
    border.color: selected ? DesignTokens.primary : DesignTokens.withOpacity(AppColor.themeTextColor, 0.15)

    BoxShadow {
        z: -1
        anchors.fill: parent
        anchors.margins: -margin
        visible: chip.selected
        radius: chip.radius
        blurRadius: Ui.dp(8)
        offsetY: Ui.dp(2)
        color: DesignTokens.withOpacity(DesignTokens.primary, 0.3)
    }

    RowLayout {
        id: row
        anchors.centerIn: parent
        spacing: Ui.dp(6)
        Label {
            textFormat: Text.PlainText
            text: chip.name
            color: chip.selected ? "white" : AppColor.themeTextColor
            font.pixelSize: Ui.sp(14)
            font.bold: chip.selected
        }
        Rectangle {
            objectName: "favoriteChipCount"
            visible: chip.count > 0
            implicitWidth: Math.max(implicitHeight, countLabel.implicitWidth + Ui.dp(10))
            implicitHeight: Ui.dp(18)
            radius: height / 2
            color: chip.selected ? DesignTokens.withOpacity("white", 0.3) : DesignTokens.withOpacity(DesignTokens.primary, 0.15)
            Label {
                textFormat: Text.PlainText
                id: countLabel
                anchors.centerIn: parent
                text: chip.count
                color: chip.selected ? "white" : DesignTokens.primary
                font.pixelSize: Ui.sp(11)
            }
        }
    }

    TapArea { anchors.fill: parent; onTapped: chip.tapped() }
}
