import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Queyan.Domain.Statistics
import Queyan.Framework
import Queyan.Platform
import Queyan.Design
import Queyan.Widgets
import Queyan.Mine

// The Me tab "个人中心": the user's card (or the invitation to sign in), the
// learning statistics, the feature grid and the sign-out bar, in one column,
// or, wider than high and than 700, the user card beside a compact
// statistics card. A signed-in user without a profile yet sees skeletons.
// All state is the controller's; it stands on the shell's background.
Page {
    id: page
    objectName: "minePage"

    readonly property MineController controller: Registry.find("MineController")
    readonly property bool signedIn: controller !== null && controller.isLoggedIn
    readonly property var profile: controller ? controller.userProfile : null
    readonly property bool hasProfile: profile !== null && profile !== undefined
    readonly property var zeros: ({ wordsLearned: 0, wordsToReview: 0, consecutiveDays: 0 })
    readonly property var figures: signedIn && hasProfile ? profile.learningStatistics : zeros
    readonly property var ranking: signedIn && controller ? controller.userRanking : null
    readonly property bool landscape: MineViews.isLandscape(content.width, content.height)
    // "skeleton", "landscape" or "portrait".
    readonly property string layoutState: signedIn && !hasProfile ? "skeleton" : landscape ? "landscape" : "portrait"
    readonly property real sideMargin: MineViews.gridMargin(ScreenUtils.isLargeScreen, ScreenUtils.width)
    // The body reaches under the shell's bottom bar, which the shell shows
    // under 800 wide whatever the kind of screen.
    readonly property real bottomRoom: ScreenUtils.width < 800 ? Ui.dp(100) : Ui.dp(32)

    background: null

    function openOrLogin(name, args) {
        Navigator.toNamed(signedIn ? name : "/login", signedIn ? args : undefined)
    }
    function editProfile() {
        Navigator.toNamed("/mine/profile-edit").then(result => {
            if (result !== undefined && result !== null && page.controller)
                page.controller.refresh()
        })
    }
    function tapService(id) {
        if (signedIn && controller)
            controller.handleFeatureServiceTap(id)
        else
            Navigator.toNamed("/login")
    }
    function signOut() {
        if (controller)
            controller.signOut()
    }

    Keys.forwardTo: [scroller]

    UnifiedAppBar {
        id: appBar
        objectName: "mineAppBar"
        width: parent.width
        title: "个人中心"
        hideBackButton: true
        leading: MaterialIcon { name: "person"; size: 20; color: "white" }
        onLeadingPressed: {}
        actions: [
            UnifiedAppBarButton {
                objectName: "mineShareButton"
                visible: page.signedIn && page.hasProfile
                icon: "share"
                tooltip: "分享今日打卡"
                onPressed: if (page.controller) page.controller.shareCheckIn()
            },
            MessageNotificationButton {
                objectName: "mineMessageButton"
                count: page.controller ? page.controller.totalUnreadCount : 0
                onTapped: Navigator.toNamed("/announcement")
            }
        ]
    }

    KeyScroller {
        id: scroller
        flickable: page.layoutState === "skeleton" ? null : flick
    }

    Item {
        id: content
        objectName: "mineContent"
        anchors.top: appBar.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom

        MineSkeletonWidgets {
            anchors.fill: parent
            anchors.bottomMargin: page.bottomRoom - Ui.dp(32)
            visible: page.layoutState === "skeleton"
            busy: page.controller !== null && page.controller.isLoading
            refreshAction: () => { if (page.controller) page.controller.refresh() }
        }

        Flickable {
            id: flick
            objectName: "mineScroller"
            anchors.fill: parent
            visible: page.layoutState !== "skeleton"
            clip: true
            contentWidth: width
            contentHeight: column.implicitHeight + Ui.dp(16) + page.bottomRoom
            boundsBehavior: Flickable.DragOverBounds
            flickableDirection: Flickable.VerticalFlick

            ColumnLayout {
                id: column
                x: page.sideMargin
                y: Ui.dp(16)
                width: flick.width - 2 * page.sideMargin
                spacing: Ui.dp(16)

                // Landscape: the user card and the compact figures, 3 : 2.
                RowLayout {
                    objectName: "mineLandscapeTop"
                    visible: page.layoutState === "landscape"
                    Layout.fillWidth: true
                    spacing: Ui.dp(16)

                    Loader {
                        Layout.preferredWidth: 3
                        Layout.fillWidth: true
                        Layout.alignment: Qt.AlignTop
                        active: page.layoutState === "landscape"
                        sourceComponent: userCard
                    }
                    MineCompactStatsCard {
                        Layout.preferredWidth: 2
                        Layout.fillWidth: true
                        Layout.alignment: Qt.AlignTop
                        statistics: page.figures
                        ranking: page.ranking
                        onTapped: page.openOrLogin("/learning-statistics")
                    }
                }

                Loader {
                    Layout.fillWidth: true
                    active: page.layoutState === "portrait"
                    visible: active
                    sourceComponent: userCard
                }

                // The statistics card: signed out, one tap target over it all;
                // signed in, its own controls, and the rest of it opens the details.
                Item {
                    objectName: "mineStatisticsSection"
                    visible: page.layoutState === "portrait"
                    Layout.fillWidth: true
                    implicitHeight: statisticsCard.implicitHeight

                    TapArea {
                        objectName: "mineStatisticsBackTap"
                        anchors.fill: parent
                        visible: page.signedIn
                        activeFocusOnTab: false
                        onTapped: Navigator.toNamed("/learning-statistics")
                    }
                    LearningStatisticsCard {
                        id: statisticsCard
                        width: parent.width
                        enabled: page.signedIn
                        statistics: page.figures
                        ranking: page.ranking
                        rankChange: page.signedIn && page.controller ? page.controller.rankChange : null
                        onDetailsTapped: Navigator.toNamed("/learning-statistics")
                        onLearnedWordsTapped: Navigator.toNamed("/learning-record")
                        onReviewTapped: Navigator.toNamed("/learning-record")
                        onStreakTapped: Navigator.toNamed("/learning-statistics")
                        onRankingTapped: Navigator.toNamed("/learning-statistics", { initialTab: 1 })
                    }
                    TapArea {
                        objectName: "mineStatisticsLoginTap"
                        anchors.fill: parent
                        visible: !page.signedIn
                        ringRadius: Ui.dp(20)
                        Accessible.name: "登录后查看学习统计"
                        onTapped: Navigator.toNamed("/login")
                    }
                }

                FeatureServicesGrid {
                    Layout.fillWidth: true
                    // The column already keeps the grid's margins.
                    horizontalMargin: 0
                    services: page.controller ? page.controller.featureServiceList : []
                    onServiceTapped: id => page.tapService(id)
                }

                LogoutButton {
                    visible: page.signedIn
                    Layout.fillWidth: true
                    Layout.topMargin: Ui.dp(8)
                    action: () => page.signOut()
                }
            }
        }
        PullToRefresh {
            flickable: flick
            busy: page.controller !== null && page.controller.isLoading
            action: () => { if (page.controller) page.controller.refresh() }
        }
    }

    Component {
        id: userCard
        Item {
            implicitHeight: page.signedIn ? (page.hasProfile ? card.implicitHeight : skeleton.implicitHeight)
                                          : cta.implicitHeight
            LoginCtaCard {
                id: cta
                width: parent.width
                visible: !page.signedIn
            }
            MineSkeletonWidgets.UserProfileCardSkeleton {
                id: skeleton
                width: parent.width
                visible: page.signedIn && !page.hasProfile
            }
            UserProfileCard {
                id: card
                width: parent.width
                visible: page.signedIn && page.hasProfile
                userProfile: page.profile
                onTapped: page.editProfile()
            }
        }
    }
}
