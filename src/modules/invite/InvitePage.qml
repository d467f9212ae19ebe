import QtQuick
import QtQuick.Controls
import Queyan.Framework
import Queyan.Design
import Queyan.Widgets
import Queyan.Invite

// Inviting friends: the banner, the code, the rules, the counters, the
// reward filter and the invited friends with "加载更多", over drifting
// particles. Two columns (2 : 3) when the body is wider than 700 and wider
// than high, else one list whose record cards are made as they scroll in;
// the counters of the left column come right after the first frame.
// Pulling down past the top (or F5) reloads the counters and page 1 under
// the chosen filter.
Page {
    id: page

    readonly property InviteController controller: Registry.find("InviteController")
    readonly property var records: controller ? controller.records : null
    readonly property bool hasRecords: records !== null && records.count > 0
    readonly property bool landscape: InviteViews.landscape(body.width, body.height)
    readonly property Flickable scrolled: content.item ? content.item.scrolled : null
    readonly property real gap: Ui.dp(16)

    objectName: "invitePage"
    focus: true
    Keys.forwardTo: [keys]

    background: Item {
        AppBackground { anchors.fill: parent }
        InviteParticleBackground { anchors.fill: parent }
    }
    header: UnifiedAppBar {
        title: "邀请好友"
    }

    Component {
        id: hero
        InviteHeroSection {
            onShare: if (page.controller) page.controller.share()
        }
    }
    Component {
        id: codeCard
        InviteCodeCard {
            code: page.controller ? page.controller.inviteCode : ""
            onCopy: if (page.controller) page.controller.copyInviteCode()
        }
    }
    Component {
        id: statsSection
        InviteStatsSection {
            stats: page.controller ? page.controller.stats : null
        }
    }
    Component {
        id: filterSection
        InviteFilterSection {
            selected: page.controller ? page.controller.selectedRewardStatus : null
            onChosen: status => { if (page.controller) page.controller.selectRewardStatus(status) }
        }
    }
    Component {
        id: loadMore
        InviteLoadMoreButton {
            shown: page.controller !== null && page.controller.hasMore
            onRequested: page.controller.requestMore()
        }
    }

    Item {
        id: body
        anchors.fill: parent

        Loader {
            id: content
            anchors.fill: parent
            sourceComponent: page.landscape ? landscapeLayout : portraitLayout
        }
    }

    PullToRefresh {
        flickable: page.scrolled
        busy: page.controller !== null && page.controller.refreshing
        action: () => page.controller.refresh()
    }
    KeyScroller {
        id: keys
        flickable: page.scrolled
    }

    Component {
        id: portraitLayout

        ListView {
            id: list
            readonly property Flickable scrolled: list
            readonly property real columnWidth: Math.min(width - 2 * page.gap, Ui.dp(720))

            objectName: "invitePortrait"
            clip: true
            // Scrolls, and so pulls, even when the content is shorter than the view.
            flickableDirection: Flickable.VerticalFlick
            boundsBehavior: Flickable.DragOverBounds
            topMargin: page.gap
            bottomMargin: page.gap
            spacing: Ui.dp(12)
            model: page.records
            activeFocusOnTab: false
            ScrollBar.vertical: ScrollBar {}

            header: Column {
                width: list.width
                spacing: page.gap
                bottomPadding: Ui.dp(12)

                Loader { sourceComponent: hero; width: list.columnWidth; x: (list.width - width) / 2 }
                Loader { sourceComponent: codeCard; width: list.columnWidth; x: (list.width - width) / 2 }
                InviteWarningCard { width: list.columnWidth; x: (list.width - width) / 2 }
                Loader { sourceComponent: statsSection; width: list.columnWidth; x: (list.width - width) / 2 }
                Loader { sourceComponent: filterSection; width: list.columnWidth; x: (list.width - width) / 2 }
                InviteEmptyState {
                    width: list.columnWidth
                    x: (list.width - width) / 2
                    visible: !page.hasRecords
                }
            }
            delegate: Item {
                id: row
                required property var modelData
                width: list.width
                height: recordCard.implicitHeight
                InviteRecordCard {
                    id: recordCard
                    x: (row.width - width) / 2
                    width: list.columnWidth
                    height: implicitHeight
                    record: row.modelData
                }
            }
            footer: Loader {
                width: list.width
                sourceComponent: loadMore
            }
        }
    }

    Component {
        id: landscapeLayout

        Flickable {
            id: scroll
            readonly property Flickable scrolled: scroll
            readonly property real usable: Math.min(width - 2 * page.gap, Ui.dp(1400))
            readonly property real divider: Ui.dp(25)

            objectName: "inviteLandscape"
            clip: true
            flickableDirection: Flickable.VerticalFlick
            boundsBehavior: Flickable.DragOverBounds
            contentWidth: width
            contentHeight: Math.max(left.implicitHeight, right.implicitHeight) + 2 * page.gap
            ScrollBar.vertical: ScrollBar {}

            Row {
                x: (scroll.width - width) / 2
                y: page.gap
                width: scroll.usable

                Column {
                    id: left
                    width: (scroll.usable - scroll.divider) * 2 / 5
                    spacing: page.gap
                    Loader { sourceComponent: hero; width: left.width }
                    Loader { sourceComponent: codeCard; width: left.width }
                    InviteWarningCard { width: left.width }
                    // Under the fold of the left column.
                    LaterLoader { sourceComponent: statsSection; width: left.width }
                }

                Item {
                    width: scroll.divider
                    height: Math.max(left.implicitHeight, right.implicitHeight)
                    Rectangle {
                        anchors.horizontalCenter: parent.horizontalCenter
                        width: 1
                        height: parent.height
                        gradient: Gradient {
                            GradientStop { position: 0; color: "transparent" }
                            GradientStop { position: 0.15; color: DesignTokens.getThemeBorderColor(ThemeService.isDarkMode) }
                            GradientStop { position: 0.85; color: DesignTokens.getThemeBorderColor(ThemeService.isDarkMode) }
                            GradientStop { position: 1; color: "transparent" }
                        }
                    }
                }

                Column {
                    id: right
                    width: (scroll.usable - scroll.divider) * 3 / 5
                    spacing: Ui.dp(12)
                    Loader { sourceComponent: filterSection; width: right.width }
                    InviteEmptyState {
                        width: right.width
                        visible: !page.hasRecords
                    }
                    Repeater {
                        model: page.records
                        // The card inside a plain delegate: with the card itself as the
                        // delegate, Qt 6.4 leaked one binding per card (LeakSanitizer).
                        delegate: Item {
                            id: cell
                            required property var modelData
                            // The column's own width: its id reads 0 here, and a
                            // column leaves out a child without width.
                            width: parent ? parent.width : 0
                            height: cellCard.implicitHeight
                            InviteRecordCard {
                                id: cellCard
                                width: cell.width
                                height: implicitHeight
                                record: cell.modelData
                            }
                        }
                    }
                    Loader { sourceComponent: loadMore; width: right.width }
                }
            }
        }
    }
}
