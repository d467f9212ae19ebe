import QtQuick
import QtQuick.Controls
import Queyan.Framework
import Queyan.Platform
import Queyan.Design
import Queyan.Widgets
import Queyan.Feeds
import Queyan.Domain.Announcements

// The first tab of the home shell: greeting, feature grid, tips and the
// latest announcements. It stands on the shell's background and draws none.
Page {
    id: page
    objectName: "feedsPage"

    readonly property FeedsController controller: Registry.find("FeedsController")
    readonly property LearningTipsService tipsService: Registry.find("LearningTipsService")
    readonly property bool tablet: ScreenUtils.isTablet
    readonly property real sidePadding: Ui.dp(tablet ? 32 : 16)
    // Drawn once per build of the page.
    readonly property bool showGreeting: controller ? controller.isGreetingCardEnabled() : true
    readonly property list<learningTipData> tips: tipsService ? tipsService.getRandomTips() : []

    background: null

    function openMeTab() { HomeTabs.select(4) }

    Component.onCompleted: {
        if (controller)
            controller.notePageBuilt()
        AppBarFactory.home(barHolder, {
            onLogoTap: () => { if (page.controller) page.controller.handleLogoTap() },
            onAvatarTap: () => page.openMeTab()
        })
    }

    Keys.forwardTo: [scroller]

    Item {
        anchors.fill: parent

        KeyScroller {
            id: scroller
            flickable: flick
        }

        Item {
            id: barHolder
            width: parent.width
            height: Ui.dp(80)
        }

        Flickable {
            id: flick
            objectName: "feedsScroll"
            anchors.top: barHolder.bottom
            anchors.topMargin: Ui.dp(8)
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            clip: true
            contentWidth: width
            contentHeight: sections.height + page.sidePadding + Ui.dp(page.tablet ? 120 : 100)
            boundsBehavior: Flickable.DragAndOvershootBounds

            Column {
                id: sections
                objectName: "feedsSections"
                readonly property real boxWidth: ScreenUtils.isLargeScreen ? Math.min(flick.width, Ui.dp(900)) : flick.width
                x: (flick.width - boxWidth) / 2 + page.sidePadding
                y: page.sidePadding
                width: boxWidth - 2 * page.sidePadding

                FeedsGreetingCard {
                    objectName: "greetingCard"
                    visible: page.showGreeting
                    width: parent.width
                    greeting: page.controller ? page.controller.greeting() : ""
                    message: page.controller ? page.controller.motivationalMessage() : ""
                    onTapped: if (page.controller) page.controller.showDancingBear()
                }
                Item {
                    visible: page.showGreeting
                    width: 1
                    height: Ui.dp(page.tablet ? 32 : 24)
                }

                LearningGrid {
                    width: parent.width
                }
                Item {
                    width: 1
                    height: Ui.dp(page.tablet ? 48 : 36)
                }

                LearningTips {
                    width: parent.width
                    tips: page.tips
                }
                Item {
                    width: 1
                    height: Ui.dp(page.tablet ? 48 : 36)
                }

                Item {
                    id: announcementsSection
                    objectName: "announcementsSection"
                    readonly property var items: page.controller ? page.controller.announcements : null
                    readonly property bool waiting: page.controller !== null
                                                    && page.controller.announcements.loading
                                                    && items.count === 0
                    width: parent.width
                    height: waiting ? Ui.dp(120) : card.implicitHeight

                    LoadingAnimation {
                        objectName: "announcementsLoading"
                        anchors.centerIn: parent
                        visible: announcementsSection.waiting
                        type: LoadingType.Gif
                        size: LoadingSize.Small
                    }

                    AnnouncementCard {
                        id: card
                        visible: !announcementsSection.waiting
                        width: parent.width
                        announcements: announcementsSection.items
                        onViewAllRequested: Navigator.toNamed("/announcement")
                    }
                }
            }
        }
    }
}
