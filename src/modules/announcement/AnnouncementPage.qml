import QtQuick
import QtQuick.Controls
import Queyan.Framework
import Queyan.Platform
import Queyan.Design
import Queyan.Widgets
import Queyan.Domain.Announcements
import Queyan.Announcement

// The published announcements, ten at a time, the unread ones marked. A grid
// (3 columns on the desktop, else 2) when the body is wider than 700 and
// than high or the window is a desktop's, else a list. Pulling down past the
// top refreshes; the next page comes only by "点击加载更多".
Page {
    id: page

    readonly property AnnouncementController controller: Registry.find("AnnouncementController")
    readonly property AnnouncementService unreadService: Registry.find("AnnouncementService")
    // Followed, so a card opened and read loses its mark on the way back.
    readonly property var unreadIds: unreadService ? unreadService.unreadIds : []
    readonly property var rows: controller ? controller.announcements : null
    readonly property bool loading: rows !== null && rows.loading
    readonly property bool hasRows: rows !== null && rows.count > 0
    readonly property bool desktop: ScreenUtils.isDesktop
    readonly property bool grid: desktop || (width > Ui.dp(700) && width > availableHeight)
    readonly property int columns: !grid ? 1 : desktop ? 3 : 2
    readonly property real pullDistance: Ui.dp(72)
    property bool pulling: false

    objectName: "announcementPage"
    background: null
    header: UnifiedAppBar {
        title: "公告"
        actions: [
            UnifiedAppBarButton {
                objectName: "announcementRefresh"
                icon: "refresh"
                tooltip: "刷新公告"
                onPressed: if (page.controller) page.controller.refresh()
            },
            Item { implicitWidth: Ui.dp(8) }
        ]
    }

    function refreshFromPull() {
        pulling = true
        controller.refresh()
    }
    Connections {
        target: page.rows
        function onLoadingChanged() { if (!page.loading) page.pulling = false }
    }

    AppBackground { anchors.fill: parent }

    LoadingAnimation {
        objectName: "announcementLoading"
        anchors.centerIn: parent
        visible: page.loading && !page.hasRows
        type: LoadingType.Gif
        size: LoadingSize.Large
        text: "加载中..."
    }

    Column {
        objectName: "announcementEmpty"
        anchors.centerIn: parent
        visible: !page.loading && !page.hasRows
        spacing: Ui.dp(12)

        Rectangle {
            anchors.horizontalCenter: parent.horizontalCenter
            width: Ui.dp(88)
            height: width
            radius: width / 2
            color: DesignTokens.withOpacity(ThemeService.primaryColor, ThemeService.isDarkMode ? 0.22 : 0.1)
            MaterialIcon {
                anchors.centerIn: parent
                name: "notifications_off"
                size: 44
                color: ThemeService.isDarkMode ? FixedColors.violet84 : ThemeService.primaryColor
            }
        }
        Text {
            textFormat: Text.PlainText
            anchors.horizontalCenter: parent.horizontalCenter
            text: "暂无公告"
            color: AppColor.themeTextColor
            font.pixelSize: Ui.sp(18)
            font.weight: Font.Bold
        }
        Text {
            textFormat: Text.PlainText
            anchors.horizontalCenter: parent.horizontalCenter
            text: "最新的消息会显示在这里"
            color: AppColor.themeSecondaryTextColor
            font.pixelSize: Ui.sp(14)
        }
    }

    // Measures the list's rows; never shown.
    AnnouncementListCard {
        id: sizer
        visible: false
        modelData: ({ title: "", summary: "", createdAt: "" })
        unread: false
    }

    GridView {
        id: list
        objectName: page.grid ? "announcementGrid" : "announcementList"

        // At rest the content stands below its top margin: that is no pull.
        readonly property real pulledBy: Math.max(0, -(contentY - originY + topMargin))
        readonly property real gap: Ui.dp(16)

        anchors.fill: parent
        anchors.leftMargin: gap
        anchors.rightMargin: gap
        visible: page.hasRows
        clip: true
        topMargin: gap
        bottomMargin: gap
        model: page.hasRows ? page.rows : null
        cellWidth: width / page.columns
        cellHeight: page.grid ? cellWidth / 1.4 : Math.max(Ui.dp(190), sizer.fullHeight + gap)
        boundsBehavior: Flickable.DragOverBounds
        keyNavigationEnabled: true
        activeFocusOnTab: false
        ScrollBar.vertical: ScrollBar {}
        onDragEnded: if (pulledBy >= page.pullDistance && !page.loading) page.refreshFromPull()

        delegate: Item {
            id: cell
            required property var modelData
            required property int index
            width: list.cellWidth
            height: list.cellHeight

            AnnouncementListCard {
                anchors.fill: parent
                anchors.margins: list.gap / 2
                modelData: cell.modelData
                unread: page.unreadIds.indexOf(cell.modelData.id) >= 0
                onOpened: page.controller.navigateToDetail(cell.modelData.id)
            }
        }

        footer: AnnouncementLoadMore {
            width: list.width
            shown: page.rows !== null && page.rows.canFetchMore
            loading: page.loading
            onRequested: page.controller.loadMore()
        }
    }

    // The pull-to-refresh mark, over the top of the rows.
    Rectangle {
        objectName: "announcementPullIndicator"
        anchors.horizontalCenter: parent.horizontalCenter
        y: Ui.dp(8)
        width: Ui.dp(40)
        height: width
        radius: width / 2
        visible: page.hasRows && (page.pulling || list.pulledBy > 0)
        opacity: page.pulling ? 1 : Math.min(1, list.pulledBy / page.pullDistance)
        color: AppColor.themeCardColor
        ProgressRing {
            anchors.centerIn: parent
            width: Ui.dp(24)
            height: width
            strokeWidth: Ui.dp(3)
        }
    }
}
