import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Queyan.Framework
import Queyan.Design
import Queyan.Widgets
import Queyan.Help

// How the user's feedback is being handled: the header with its refresh
// button, the counts by status and one card per feedback. It reads the
// feedback form's controller and has no state of its own.
Page {
    id: page

    readonly property FeedbackController controller: Registry.find("FeedbackController")
    readonly property bool dark: ThemeService.isDarkMode

    objectName: "feedbackProgressPage"
    background: null
    header: UnifiedAppBar { title: "反馈进度" }
    Keys.forwardTo: [keys]

    AppBackground {
        id: background
        anchors.fill: parent
    }

    Flickable {
        id: scroll
        objectName: "feedbackProgressScroll"
        anchors.fill: parent
        clip: true
        flickableDirection: Flickable.VerticalFlick
        boundsBehavior: Flickable.StopAtBounds
        contentWidth: width
        contentHeight: column.height + 2 * Ui.dp(20)
        ScrollBar.vertical: ScrollBar {}

        ColumnLayout {
            id: column
            x: Ui.dp(20)
            y: Ui.dp(20)
            width: scroll.width - 2 * Ui.dp(20)
            spacing: Ui.dp(20)

            Rectangle {
                objectName: "feedbackProgressHeader"
                Layout.fillWidth: true
                implicitHeight: headerRow.implicitHeight + 2 * Ui.dp(20)
                radius: Ui.dp(20)
                color: DesignTokens.withOpacity(DesignTokens.primary, page.dark ? 0.18 : 0.08)
                border.width: Ui.dp(1)
                border.color: DesignTokens.withOpacity(DesignTokens.primary, 0.2)

                RowLayout {
                    id: headerRow
                    anchors { left: parent.left; right: parent.right; verticalCenter: parent.verticalCenter; margins: Ui.dp(20) }
                    spacing: Ui.dp(14)
                    GradientIconTile { icon: "timeline" }
                    ColumnLayout {
                        Layout.fillWidth: true
                        spacing: Ui.dp(4)
                        Text {
                            text: "反馈进度"
                            textFormat: Text.PlainText
                            color: AppColor.themeTextColor
                            font.pixelSize: Ui.sp(18)
                            font.bold: true
                        }
                        Text {
                            Layout.fillWidth: true
                            text: "查看您的反馈处理进度和状态更新"
                            textFormat: Text.PlainText
                            wrapMode: Text.Wrap
                            color: AppColor.themeSecondaryTextColor
                            font.pixelSize: Ui.sp(14)
                        }
                    }
                    Rectangle {
                        objectName: "feedbackProgressRefresh"
                        implicitWidth: Ui.dp(40)
                        implicitHeight: Ui.dp(40)
                        radius: width / 2
                        color: refreshTap.containsMouse ? DesignTokens.withOpacity(DesignTokens.primary, 0.14) : "transparent"
                        MaterialIcon { anchors.centerIn: parent; name: "refresh"; size: 22; color: DesignTokens.iconOn(DesignTokens.primary, page.dark) }
                        TapArea {
                            id: refreshTap
                            anchors.fill: parent
                            ringRadius: parent.radius
                            Accessible.name: "刷新"
                            onTapped: page.controller.refresh()
                        }
                    }
                }
            }

            Rectangle {
                objectName: "feedbackStatistics"
                Layout.fillWidth: true
                implicitHeight: statistics.implicitHeight + 2 * Ui.dp(20)
                radius: Ui.dp(20)
                color: AppColor.themeCardColor
                border.width: Ui.dp(1)
                border.color: DesignTokens.getThemeBorderColor(page.dark)

                ColumnLayout {
                    id: statistics
                    anchors { left: parent.left; right: parent.right; top: parent.top; margins: Ui.dp(20) }
                    spacing: Ui.dp(14)
                    Text {
                        text: "反馈统计"
                        textFormat: Text.PlainText
                        color: AppColor.themeTextColor
                        font.pixelSize: Ui.sp(17)
                        font.bold: true
                    }
                    RowLayout {
                        Layout.fillWidth: true
                        spacing: Ui.dp(10)
                        Repeater {
                            model: page.controller ? [
                                { label: "总计", count: page.controller.totalCount, tone: DesignTokens.primary, icon: "feedback" },
                                { label: "待处理", count: page.controller.pendingCount, tone: FixedColors.yellow91, icon: "schedule" },
                                { label: "处理中", count: page.controller.processingCount, tone: FixedColors.blue44, icon: "hourglass_empty" },
                                { label: "已解决", count: page.controller.completedCount, tone: FixedColors.green83, icon: "check_circle" }
                            ] : []
                            delegate: Rectangle {
                                id: tile
                                required property var modelData
                                required property int index
                                readonly property color ink: DesignTokens.textOn(modelData.tone, page.dark)
                                objectName: "feedbackStat" + index
                                property int count: modelData.count
                                Layout.fillWidth: true
                                Layout.preferredWidth: 1
                                implicitHeight: tileColumn.implicitHeight + 2 * Ui.dp(12)
                                radius: Ui.dp(14)
                                color: DesignTokens.withOpacity(modelData.tone, page.dark ? 0.2 : 0.12)

                                ColumnLayout {
                                    id: tileColumn
                                    anchors { left: parent.left; right: parent.right; verticalCenter: parent.verticalCenter }
                                    spacing: Ui.dp(4)
                                    MaterialIcon {
                                        Layout.alignment: Qt.AlignHCenter
                                        name: tile.modelData.icon
                                        size: 20
                                        color: tile.ink
                                    }
                                    Text {
                                        Layout.alignment: Qt.AlignHCenter
                                        text: String(tile.modelData.count)
                                        textFormat: Text.PlainText
                                        color: tile.ink
                                        font.pixelSize: Ui.sp(22)
                                        font.bold: true
                                    }
                                    Text {
                                        Layout.alignment: Qt.AlignHCenter
                                        text: tile.modelData.label
                                        textFormat: Text.PlainText
                                        color: tile.ink
                                        font.pixelSize: Ui.sp(12)
                                    }
                                }
                            }
                        }
                    }
                }
            }

            Text {
                text: "反馈记录"
                textFormat: Text.PlainText
                color: AppColor.themeTextColor
                font.pixelSize: Ui.sp(17)
                font.bold: true
            }

            FeedbackRecordList {
                Layout.fillWidth: true
                controller: page.controller
                progress: true
                // Back to the help centre, where the form is one tap away.
                onEmptyButtonTapped: Navigator.back()
            }
        }
    }

    KeyScroller {
        id: keys
        flickable: scroll
    }
}
