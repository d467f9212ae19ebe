import QtQuick
import Queyan.Design
import Queyan.Domain.Statistics
import Queyan.Widgets
import Queyan.Statistics

// One figure of a statistics card: a tile tinted with `accent` holding the
// icon, the value in bold with its unit (when there is one) in grey after
// it, and the label in grey under them.
Column {
    id: item

    required property string icon
    required property color accent
    required property string label
    required property string value
    property string unit

    readonly property bool dark: ThemeService.isDarkMode

    spacing: Ui.dp(6)

    Rectangle {
        anchors.horizontalCenter: parent.horizontalCenter
        width: Ui.dp(44)
        height: width
        radius: Ui.dp(12)
        color: DesignTokens.withOpacity(item.accent, item.dark ? 0.25 : 0.14)
        MaterialIcon {
            anchors.centerIn: parent
            name: item.icon
            size: 22
            color: StatisticsViews.readableOn(item.accent, item.dark)
        }
    }
    Row {
        anchors.horizontalCenter: parent.horizontalCenter
        spacing: Ui.dp(2)
        Text {
            id: valueText
            objectName: "statValue"
            text: item.value
            textFormat: Text.PlainText
            color: StatisticsViews.readableOn(item.accent, item.dark)
            font.pixelSize: Ui.sp(20)
            font.bold: true
        }
        Text {
            objectName: "statUnit"
            anchors.baseline: valueText.baseline
            visible: item.unit !== ""
            text: item.unit
            textFormat: Text.PlainText
            color: AppColor.themeSecondaryTextColor
            font.pixelSize: Ui.sp(12)
        }
    }
    Text {
        anchors.horizontalCenter: parent.horizontalCenter
        text: item.label
        textFormat: Text.PlainText
        color: AppColor.themeSecondaryTextColor
        font.pixelSize: Ui.sp(13)
    }
}
