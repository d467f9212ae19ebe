import QtQuick
import QtQuick.Controls
import Queyan.Framework
import Queyan.Design
import Queyan.Widgets
import Queyan.Domain.Statistics
import Queyan.Statistics

// The leaderboard tab: the loading page, the error view with "重试", the
// empty view, or the podium over the rows below it, the end indicator and,
// pinned to the bottom edge, the user's own row when it is not on the
// podium, with the list ending above it. Rows are built as they come into view, and each asks the
// controller whether the next page should load. Pulling down, or F5,
// reloads the first page.
Item {
    id: view

    required property LearningStatisticsController controller
    // What the glass cards blur: the page's background.
    property Item backdrop: null
    readonly property alias scroller: keys

    readonly property ListModelBase rows: controller.leaderboardRows
    // A load while no leaderboard is held is page 1's; with one, the next page's.
    readonly property bool loadingFirst: rows.loading && !controller.hasLeaderboard
    readonly property bool loadingMore: rows.loading && controller.hasLeaderboard
    // "loading", "error", "empty" or "content".
    readonly property string shown: loadingFirst ? "loading"
                                    : rows.error !== "" ? "error"
                                    : !controller.hasLeaderboard ? "empty" : "content"
    readonly property var pinned: controller.pinnedRow
    readonly property bool hasPinned: pinned !== null && pinned !== undefined

    objectName: "leaderboardTabView"

    PageLoading {
        objectName: "leaderboardLoading"
        visible: view.shown === "loading"
        message: "正在加载排行榜..."
    }

    GlassCard {
        objectName: "leaderboardError"
        anchors.centerIn: parent
        width: Math.min(parent.width - Ui.dp(32), Ui.dp(420))
        visible: view.shown === "error"
        backdrop: view.backdrop
        padding: Ui.dp(24)

        MaterialIcon {
            anchors.horizontalCenter: parent.horizontalCenter
            name: "error_outline"
            size: 56
            color: DesignTokens.tones.loadError
        }
        Text {
            objectName: "leaderboardErrorMessage"
            width: parent.width
            text: view.rows.error
            textFormat: Text.PlainText
            color: AppColor.themeTextColor
            font.pixelSize: Ui.sp(15)
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
        }
        Button {
            objectName: "leaderboardRetry"
            anchors.horizontalCenter: parent.horizontalCenter
            text: "重试"
            highlighted: true
            onClicked: view.controller.retryLeaderboard()
        }
    }

    GlassCard {
        objectName: "leaderboardEmpty"
        anchors.centerIn: parent
        width: Math.min(parent.width - Ui.dp(32), Ui.dp(420))
        visible: view.shown === "empty"
        backdrop: view.backdrop
        padding: Ui.dp(24)

        MaterialIcon {
            anchors.horizontalCenter: parent.horizontalCenter
            name: "emoji_events"
            size: 56
            color: AppColor.themeSecondaryTextColor
        }
        Text {
            anchors.horizontalCenter: parent.horizontalCenter
            text: "暂无排行榜数据"
            textFormat: Text.PlainText
            color: AppColor.themeSecondaryTextColor
            font.pixelSize: Ui.sp(16)
        }
    }

    ListView {
        id: list
        objectName: "leaderboardList"
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        // The list ends where the pinned card begins: no row ever lies under it.
        anchors.bottom: pinnedCard.visible ? pinnedCard.top : parent.bottom
        anchors.bottomMargin: pinnedCard.visible ? Ui.dp(8) : 0
        visible: view.shown === "content"
        clip: true
        // Only the rows on screen are built.
        cacheBuffer: 0
        spacing: Ui.dp(10)
        // Scrolls, and so pulls, even when the rows are shorter than the view.
        flickableDirection: Flickable.VerticalFlick
        boundsBehavior: Flickable.DragOverBounds
        model: view.rows
        ScrollBar.vertical: ScrollBar {}

        header: Item {
            width: list.width
            height: podium.visible ? podium.height + Ui.dp(20) : Ui.dp(8)
            // The podium comes with the first page, after the list is laid
            // out; a list keeps its offset when its header grows, which would
            // leave the podium above the view.
            onHeightChanged: if (!list.moving) list.positionViewAtBeginning()
            LeaderboardPodium {
                id: podium
                y: Ui.dp(8)
                width: parent.width
                visible: view.controller.hasPodium
                places: view.controller.podiumPlaces
                backdrop: view.backdrop
            }
        }

        delegate: LeaderboardRowCard {
            required property var modelData
            required property int index
            width: list.width
            row: modelData
            signedInUserId: view.controller.signedInUserId
            backdrop: view.backdrop
            Component.onCompleted: view.controller.listRowBuilt(index)
        }

        footer: Column {
            width: list.width
            topPadding: Ui.dp(10)
            spacing: Ui.dp(10)

            Row {
                objectName: "leaderboardLoadingMore"
                anchors.horizontalCenter: parent.horizontalCenter
                visible: view.loadingMore
                spacing: Ui.dp(8)
                ProgressRing {
                    anchors.verticalCenter: parent.verticalCenter
                    width: Ui.dp(18)
                    height: width
                    strokeWidth: Ui.dp(2)
                }
                Text {
                    anchors.verticalCenter: parent.verticalCenter
                    text: "加载中..."
                    textFormat: Text.PlainText
                    color: AppColor.themeSecondaryTextColor
                    font.pixelSize: Ui.sp(13)
                }
            }

            GlassCard {
                objectName: "leaderboardEndCard"
                width: parent.width
                visible: !view.loadingMore && !view.rows.canFetchMore && view.controller.hasLeaderboard
                backdrop: view.backdrop
                padding: Ui.dp(16)
                spacing: Ui.dp(8)
                horizontalMargin: Ui.dp(16)

                Rectangle {
                    anchors.horizontalCenter: parent.horizontalCenter
                    width: Ui.dp(40)
                    height: width
                    radius: width / 2
                    color: DesignTokens.withOpacity(FixedColors.violet48, 0.15)
                    MaterialIcon {
                        anchors.centerIn: parent
                        name: "info_outline"
                        size: 22
                        color: StatisticsViews.readableOn(FixedColors.violet48, ThemeService.isDarkMode)
                    }
                }
                Text {
                    objectName: "leaderboardEndText"
                    anchors.horizontalCenter: parent.horizontalCenter
                    text: RankViews.endCardText(view.controller.heldRows)
                    textFormat: Text.PlainText
                    color: AppColor.themeTextColor
                    font.pixelSize: Ui.sp(15)
                    font.bold: true
                }
                Text {
                    width: parent.width
                    horizontalAlignment: Text.AlignHCenter
                    text: "继续努力，争取进入排行榜前列！"
                    textFormat: Text.PlainText
                    color: AppColor.themeSecondaryTextColor
                    font.pixelSize: Ui.sp(13)
                    wrapMode: Text.Wrap
                }
            }

            Item {
                objectName: "leaderboardBottomSpace"
                width: parent.width
                height: Ui.dp(16)
            }
        }
    }

    PullToRefresh {
        flickable: list
        enabled: view.shown === "content"
        busy: view.loadingFirst
        action: () => view.controller.refresh()
    }

    KeyScroller {
        id: keys
        flickable: list
    }

    // The glass shows the page's background: the pinned card stands on the
    // page's own colour.
    Rectangle {
        objectName: "leaderboardPinnedBacking"
        anchors.fill: pinnedCard
        anchors.leftMargin: Ui.dp(16)
        anchors.rightMargin: Ui.dp(16)
        visible: pinnedCard.visible
        radius: Ui.dp(20)
        color: ThemeService.theme.scaffoldBackground
    }

    // The user's own row, at the bottom edge below the list.
    Loader {
        id: pinnedCard
        objectName: "leaderboardPinned"
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.bottomMargin: Ui.dp(8)
        active: view.shown === "content" && view.hasPinned
        visible: active
        height: item ? item.implicitHeight : 0
        sourceComponent: LeaderboardRowCard {
            row: view.pinned
            signedInUserId: view.controller.signedInUserId
            backdrop: view.backdrop
        }
    }
}
