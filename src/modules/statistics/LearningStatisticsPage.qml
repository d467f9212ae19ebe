import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Queyan.Framework
import Queyan.Design
import Queyan.Widgets
import Queyan.Domain.Statistics
import Queyan.Statistics

// The learning statistics: the app bar with share (statistics tab, with
// figures) and refresh, the bar of the two tabs "学习统计" and "排行榜", and
// the selected tab. All state is the controller's.
Page {
    id: page

    readonly property LearningStatisticsController controller: Registry.find("LearningStatisticsController")
    readonly property int tab: controller ? controller.currentTabIndex : 0
    // The leaderboard's page 1 runs while no leaderboard is held.
    readonly property bool loadingTab: controller !== null
                                       && (tab === 0 ? controller.isLoading
                                                     : controller.leaderboardRows.loading && !controller.hasLeaderboard)

    objectName: "learningStatisticsPage"
    background: null
    header: UnifiedAppBar {
        title: "学习统计"
        leading: MaterialIcon { name: "bar_chart"; size: 18; color: "white" }
        actions: [
            UnifiedAppBarButton {
                objectName: "statisticsShareButton"
                visible: page.controller !== null && page.tab === 0 && page.controller.hasStatistics
                icon: "share"
                tooltip: "分享学习统计"
                onPressed: page.controller.share()
            },
            UnifiedAppBarButton {
                objectName: "statisticsRefreshButton"
                icon: "refresh"
                tooltip: "刷新数据"
                isLoading: page.loadingTab
                onPressed: if (page.controller) page.controller.refresh()
            },
            Item { implicitWidth: Ui.dp(8) }
        ]
    }
    Keys.forwardTo: tab === 0 ? [statisticsView.scroller] : leaderboardView.item ? [leaderboardView.item.scroller] : []

    AppBackground {
        id: background
        anchors.fill: parent
    }

    FrostedPanel {
        id: tabBar
        objectName: "statisticsTabBar"
        backdrop: background
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.leftMargin: Ui.dp(16)
        anchors.rightMargin: Ui.dp(16)
        anchors.topMargin: Ui.dp(4)
        height: Ui.dp(52)
        radius: Ui.dp(16)

        RowLayout {
            anchors.fill: parent
            anchors.margins: Ui.dp(6)
            spacing: Ui.dp(6)

            Repeater {
                model: [{ icon: "analytics", label: "学习统计" }, { icon: "leaderboard", label: "排行榜" }]
                delegate: Item {
                    id: tabButton
                    required property var modelData
                    required property int index
                    readonly property bool selected: page.tab === index

                    objectName: "statisticsTab" + index
                    Layout.fillWidth: true
                    Layout.fillHeight: true

                    Rectangle {
                        anchors.fill: parent
                        radius: Ui.dp(12)
                        visible: tabButton.selected
                        gradient: Gradient {
                            orientation: Gradient.Horizontal
                            GradientStop { position: 0; color: Qt.darker(DesignTokens.primary, 1.15) }
                            GradientStop { position: 1; color: Qt.darker(DesignTokens.secondary, 1.3) }
                        }
                    }

                    Row {
                        anchors.centerIn: parent
                        spacing: Ui.dp(6)
                        MaterialIcon {
                            anchors.verticalCenter: parent.verticalCenter
                            name: tabButton.modelData.icon
                            size: 18
                            color: tabButton.selected ? "white" : AppColor.themeSecondaryTextColor
                        }
                        Text {
                            textFormat: Text.PlainText
                            anchors.verticalCenter: parent.verticalCenter
                            text: tabButton.modelData.label
                            color: tabButton.selected ? "white" : AppColor.themeSecondaryTextColor
                            font.pixelSize: Ui.sp(15)
                            font.weight: tabButton.selected ? Font.Bold : Font.Medium
                        }
                    }

                    TapArea {
                        anchors.fill: parent
                        ringRadius: Ui.dp(12)
                        onTapped: page.controller.switchTab(tabButton.index)
                    }
                }
            }
        }
    }

    Item {
        id: content
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: tabBar.bottom
        anchors.bottom: parent.bottom
        anchors.topMargin: Ui.dp(8)

        StatisticsTabView {
            id: statisticsView
            anchors.fill: parent
            visible: page.tab === 0 && page.controller !== null
            controller: page.controller
            backdrop: background
        }

        // Built when first chosen, then kept: most visits never open it.
        Loader {
            id: leaderboardView
            anchors.fill: parent
            visible: page.tab !== 0 && page.controller !== null
            active: page.controller !== null && (visible || item !== null)
            sourceComponent: LeaderboardTabView {
                controller: page.controller
                backdrop: background
            }
        }
    }
}
