import QtQuick
import QtQuick.Layouts
import Queyan.Design
import Queyan.Widgets
import Queyan.Feeds

// One row of the learning tips: the tip's icon on a tile in the row's
// accent colour, its title and up to three lines of its content.
Rectangle {
    id: row
    objectName: "learningTipRow"

    property learningTipData tip
    // Its place in the list, from 0; it alone picks the accent.
    property int tipIndex: 0

    readonly property bool dark: ThemeService.isDarkMode
    readonly property color accent: accentOf(tipIndex)

    function accentOf(index) {
        const steps = [[DesignTokens.primary, 1], [DesignTokens.secondary, 1], [DesignTokens.primary, 0.9],
                       [DesignTokens.secondary, 0.9], [DesignTokens.primary, 0.85], [DesignTokens.secondary, 0.85]]
        const step = steps[((index % 6) + 6) % 6]
        return DesignTokens.withOpacity(step[0], step[1])
    }

    implicitHeight: content.implicitHeight + Ui.dp(28)
    radius: Ui.dp(16)
    color: dark ? DesignTokens.withOpacity(DesignTokens.tones.text, 0.04) : DesignTokens.withOpacity(DesignTokens.primary, 0.03)
    border.width: dark ? 0 : 1
    border.color: DesignTokens.withOpacity("grey", 0.15)

    RowLayout {
        id: content
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        anchors.margins: Ui.dp(14)
        spacing: Ui.dp(14)

        Rectangle {
            objectName: "learningTipTile"
            Layout.alignment: Qt.AlignTop
            implicitWidth: Ui.dp(36)
            implicitHeight: Ui.dp(36)
            radius: Ui.dp(10)
            color: DesignTokens.withOpacity(row.accent, 0.15)
            MaterialIcon {
                anchors.centerIn: parent
                name: row.tip ? row.tip.icon : ""
                size: 18
                color: DesignTokens.iconOn(row.accent, ThemeService.isDarkMode)
            }
        }

        ColumnLayout {
            Layout.fillWidth: true
            spacing: Ui.dp(6)
            Text {
                textFormat: Text.PlainText
                Layout.fillWidth: true
                text: row.tip ? row.tip.title : ""
                color: AppColor.themeTextColor
                font.pixelSize: Ui.sp(15)
                font.weight: Font.Bold
                wrapMode: Text.Wrap
            }
            Text {
                textFormat: Text.PlainText
                objectName: "learningTipContent"
                Layout.fillWidth: true
                text: row.tip ? row.tip.content : ""
                color: AppColor.themeSecondaryTextColor
                font.pixelSize: Ui.sp(13)
                lineHeight: 1.5
                wrapMode: Text.Wrap
                maximumLineCount: 3
                elide: Text.ElideRight
            }
        }
    }
}
