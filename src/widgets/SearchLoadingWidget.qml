import QtQuick
import Queyan.Design
import Queyan.Widgets

// The small panel shown under a search field while a lookup runs.
//   SearchLoadingWidget { text: "正在查询..."; panelWidth: Ui.dp(220) }
Item {
    id: panel

    property string text
    // 0: as wide as the content.
    property real panelWidth: 0
    property real horizontalPadding: Ui.dp(16)
    property real verticalPadding: Ui.dp(12)

    readonly property bool dark: ThemeService.isDarkMode

    objectName: "searchLoading"
    implicitWidth: panelWidth > 0 ? panelWidth : row.implicitWidth + 2 * horizontalPadding
    implicitHeight: Ui.dp(12) + row.implicitHeight + 2 * verticalPadding

    Rectangle {
        anchors { fill: parent; topMargin: Ui.dp(12) }
        radius: Ui.dp(12)
        color: DesignTokens.withOpacity(DesignTokens.tones.tableHeader, panel.dark ? 0.3 : 0.8)
        border.width: Ui.dp(1)
        border.color: DesignTokens.withOpacity(DesignTokens.tones.loaderEdge, panel.dark ? 0.3 : 0.5)

        Row {
            id: row
            anchors.centerIn: parent
            spacing: Ui.dp(12)

            LoadingPicture {
                width: Ui.dp(24)
                height: Ui.dp(24)
                anchors.verticalCenter: parent.verticalCenter
                fallbackColor: DesignTokens.tones.spinnerFallback
                strokeWidth: Ui.dp(2)
            }
            Text {
                objectName: "searchLoadingText"
                anchors.verticalCenter: parent.verticalCenter
                width: Math.min(implicitWidth, panel.width - 2 * panel.horizontalPadding - Ui.dp(36))
                text: panel.text
                textFormat: Text.PlainText
                horizontalAlignment: Text.AlignHCenter
                elide: Text.ElideRight
                font.pixelSize: Ui.sp(14)
                font.weight: Font.Medium
                color: DesignTokens.tones.textSubtle
            }
        }
    }
}
