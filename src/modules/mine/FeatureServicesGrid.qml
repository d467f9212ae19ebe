import QtQuick
import Queyan.Domain.Account
import Queyan.Domain.Statistics
import Queyan.Platform
import Queyan.Design
import Queyan.Widgets
import Queyan.Mine

// The card "功能与服务": the visible feature entries as tiles, four a row,
// at most two rows. It only draws and reports which entry was tapped.
GlassCard {
    id: grid

    // featureService records, in order.
    property list<featureService> services

    signal serviceTapped(string id)

    readonly property bool dark: ThemeService.isDarkMode
    readonly property bool large: ScreenUtils.isLargeScreen
    readonly property var rows: MineViews.serviceRows(services)

    objectName: "featureServicesGrid"
    horizontalMargin: MineViews.gridMargin(large, ScreenUtils.width)
    padding: large ? Ui.dp(20) : Ui.dp(16)
    spacing: large ? Ui.dp(18) : Ui.dp(14)

    Row {
        spacing: Ui.dp(8)
        Rectangle {
            anchors.verticalCenter: parent.verticalCenter
            width: Ui.dp(4)
            height: Ui.dp(20)
            radius: width / 2
            gradient: Gradient {
                GradientStop { position: 0; color: DesignTokens.primary }
                GradientStop { position: 1; color: DesignTokens.secondary }
            }
        }
        Text {
            objectName: "featureServicesTitle"
            anchors.verticalCenter: parent.verticalCenter
            text: "功能与服务"
            textFormat: Text.PlainText
            color: DesignTokens.tones.text
            font.pixelSize: Ui.sp(17)
            font.bold: true
        }
    }

    Repeater {
        model: grid.rows
        delegate: Row {
            id: row
            required property var modelData
            required property int index
            readonly property real cellWidth: width / Math.max(1, modelData.services.length)

            objectName: "featureServicesRow" + index
            width: parent ? parent.width : 0

            Repeater {
                model: row.modelData.services
                delegate: Item {
                    id: cell
                    required property var modelData
                    readonly property color tone: modelData.color
                    readonly property color toneText: StatisticsViews.readableOn(tone, grid.dark)

                    objectName: "featureService-" + modelData.id
                    width: row.cellWidth
                    height: tile.implicitHeight + Ui.dp(8)

                    Column {
                        id: tile
                        anchors.horizontalCenter: parent.horizontalCenter
                        y: Ui.dp(4)
                        width: parent.width - Ui.dp(8)
                        spacing: Ui.dp(6)

                        Rectangle {
                            anchors.horizontalCenter: parent.horizontalCenter
                            width: grid.large ? Ui.dp(52) : Ui.dp(46)
                            height: width
                            radius: Ui.dp(14)
                            color: DesignTokens.withOpacity(cell.tone, grid.dark ? 0.22 : 0.12)
                            border.width: 1
                            border.color: DesignTokens.withOpacity(cell.tone, 0.3)
                            BoxShadow {
                                z: -1
                                anchors.fill: parent
                                anchors.margins: -margin
                                radius: parent.radius
                                blurRadius: Ui.dp(8)
                                offsetY: Ui.dp(2)
                                color: DesignTokens.withOpacity(cell.tone, 0.15)
                            }
                            MaterialIcon {
                                anchors.centerIn: parent
                                name: cell.modelData.icon
                                size: grid.large ? 26 : 22
                                color: cell.toneText
                            }
                        }
                        Text {
                            id: titleText
                            objectName: "featureServiceTitle"
                            width: parent.width
                            height: Math.ceil(fontMetrics.height * 2)
                            text: cell.modelData.title
                            textFormat: Text.PlainText
                            horizontalAlignment: Text.AlignHCenter
                            wrapMode: Text.Wrap
                            maximumLineCount: 2
                            elide: Text.ElideRight
                            color: AppColor.themeSecondaryTextColor
                            font.pixelSize: grid.large ? Ui.sp(13) : Ui.sp(12)
                            FontMetrics { id: fontMetrics; font: titleText.font }
                        }
                        Rectangle {
                            anchors.horizontalCenter: parent.horizontalCenter
                            width: Ui.dp(4)
                            height: width
                            radius: width / 2
                            color: cell.tone
                        }
                    }
                    TapArea {
                        objectName: "featureServiceTap"
                        anchors.fill: parent
                        ringRadius: Ui.dp(12)
                        Accessible.name: cell.modelData.title
                        onTapped: grid.serviceTapped(cell.modelData.id)
                    }
                }
            }
        }
    }
}
