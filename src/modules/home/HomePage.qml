import QtQuick
import QtQuick.Controls
import Queyan.Framework
import Queyan.Widgets
import Queyan.Home

// The home shell: five tabs, each built when first shown and kept,
// with a bottom bar under 800 wide and a side bar from 800 (with labels from
// 1200).
Page {
    id: shell

    readonly property HomeController controller: Registry.find("HomeController")
    readonly property int currentIndex: controller ? controller.currentIndex : 0
    readonly property bool wide: width >= 800
    readonly property bool extended: width >= 1200

    // The tabs' pages, given by their features through the route.
    property var tabPages: []
    readonly property var tabItems: [
        { label: "首页", icon: "lib/assets/images/tab_home.png", fallbackIcon: "home" },
        { label: "阅读", icon: "lib/assets/images/tab_reading.png", fallbackIcon: "auto_stories" },
        { label: "词书", icon: "lib/assets/images/tab_vocabulary.png", fallbackIcon: "menu_book" },
        { label: "词典", icon: "lib/assets/images/tab_dictionary.png", fallbackIcon: "translate" },
        { label: "我的", icon: "lib/assets/images/tab_mine.png", fallbackIcon: "person" }
    ]

    function selectTab(index) {
        if (controller)
            controller.changeTabIndex(index)
    }

    objectName: "homePage"
    background: null

    // Keys that no control of the shell took go to the tab on show, which
    // scrolls with them; Tab starts at the bars.
    Keys.forwardTo: tabs.count > shell.currentIndex && tabs.itemAt(shell.currentIndex)
                    && tabs.itemAt(shell.currentIndex).tabPage ? [tabs.itemAt(shell.currentIndex).tabPage] : []

    // Nothing pops the shell. Esc and the mouse's back button are pressed
    // freely on a desktop, so they do nothing here: the window's close quits.
    RoutePage.canPop: false

    // First in the keyboard's reading order, drawn over the background.
    HomeSideBar {
        id: sideBar
        objectName: "homeSideBar"
        anchors.left: parent.left
        anchors.top: parent.top
        anchors.bottom: parent.bottom
        z: 1
        visible: shell.wide
        extended: shell.extended
        backdrop: backdrop
        tabs: shell.tabItems
        currentIndex: shell.currentIndex
        onTabTapped: index => shell.selectTab(index)
    }

    // The one background of the screen: the tabs' pages draw none of their own.
    // The bars stand over it (outside it), so they can blur it.
    AppBackground {
        id: backdrop
        objectName: "homeBackdrop"
        anchors.fill: parent

        // The body reaches under the bottom bar.
        Item {
            id: body
            objectName: "homeBody"
            x: sideBar.visible ? sideBar.width : 0
            width: parent.width - x
            height: parent.height

            Repeater {
                id: tabs
                model: shell.tabItems

                delegate: HomeTabSlot {
                    required property var modelData
                    required property int index

                    objectName: "homeTab" + index
                    anchors.fill: parent
                    tabIndex: index
                    route: shell.RoutePage.route
                    visible: index === shell.currentIndex
                    current: index === shell.currentIndex
                    pageUrl: shell.tabPages[index] || ""
                    label: modelData.label
                }
            }
        }
    }

    HomeBottomBar {
        objectName: "homeBottomBar"
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        visible: !shell.wide
        shown: shell.controller !== null && shell.controller.showBottomBar
        backdrop: backdrop
        tabs: shell.tabItems
        currentIndex: shell.currentIndex
        onTabTapped: index => shell.selectTab(index)
    }

    NetworkStatusFloatingButton {}
}
