import QtQuick
import QtQuick.Shapes
import Queyan.Design
import Queyan.Widgets
import Queyan.Mine

// What the Me tab shows while a signed-in user's profile is not loaded yet:
// the glass cards of the user, the statistics and the feature grid with
// grey placeholders that a highlight sweeps across, under pull-to-refresh.
// The user card's skeleton also stands alone (`UserProfileCardSkeleton`).
Item {
    id: skeletons

    property Item backdrop: null
    property var refreshAction: null
    property bool busy: false

    objectName: "mineFullPageSkeleton"

    // One placeholder shape; `phase` (0 to 1) places the highlight, which
    // the shape's rounded edge cuts (a clip would cut it square); it moves by
    // its gradient's ends.
    component Block: Rectangle {
        id: block
        property real phase: 0
        readonly property bool dark: ThemeService.isDarkMode
        color: DesignTokens.tones.skeletonCard
        radius: Ui.dp(6)
        RoundedFill {
            id: highlight
            readonly property real across: Math.max(Ui.dp(40), block.width * 0.6)
            readonly property real from: -across + block.phase * (block.width + across)
            anchors.fill: parent
            radius: block.radius
            fillGradient: LinearGradient {
                x1: highlight.from
                y1: 0
                x2: highlight.from + highlight.across
                y2: 0
                GradientStop { position: 0; color: DesignTokens.withOpacity(DesignTokens.tones.skeleton, 0) }
                GradientStop { position: 0.5; color: DesignTokens.tones.skeleton }
                GradientStop { position: 1; color: DesignTokens.withOpacity(DesignTokens.tones.skeleton, 0) }
            }
        }
    }
    // A glass card whose `phase` runs from 0 to 1 every 1.4 s while shown.
    component Card: GlassCard {
        id: card
        property real phase: 0
        padding: Ui.dp(20)
        NumberAnimation on phase {
            from: 0
            to: 1
            duration: 1400
            loops: Animation.Infinite
            running: card.visible
        }
    }

    component UserProfileCardSkeleton: Card {
        id: userCard
        objectName: "userProfileCardSkeleton"
        Row {
            spacing: Ui.dp(16)
            Block { width: Ui.dp(60); height: Ui.dp(60); radius: Ui.dp(12); phase: userCard.phase }
            Column {
                anchors.verticalCenter: parent.verticalCenter
                spacing: Ui.dp(10)
                Row {
                    spacing: Ui.dp(8)
                    Block { width: Ui.dp(110); height: Ui.dp(18); phase: userCard.phase }
                    Block { width: Ui.dp(48); height: Ui.dp(18); radius: height / 2; phase: userCard.phase }
                }
                Block { width: Ui.dp(150); height: Ui.dp(12); phase: userCard.phase }
            }
        }
    }

    component LearningStatisticsCardSkeleton: Card {
        id: statisticsCard
        objectName: "learningStatisticsCardSkeleton"
        Item {
            width: parent.width
            height: Ui.dp(20)
            Block { width: Ui.dp(90); height: Ui.dp(18); phase: statisticsCard.phase }
            Block {
                anchors.right: parent.right
                width: Ui.dp(52); height: Ui.dp(18); radius: height / 2; phase: statisticsCard.phase
            }
        }
        Row {
            width: parent.width
            Repeater {
                model: 4
                delegate: Item {
                    width: parent.width / 4
                    height: Ui.dp(68)
                    Column {
                        anchors.centerIn: parent
                        spacing: Ui.dp(8)
                        Block {
                            anchors.horizontalCenter: parent.horizontalCenter
                            width: Ui.dp(38); height: Ui.dp(38); radius: Ui.dp(12); phase: statisticsCard.phase
                        }
                        Block {
                            anchors.horizontalCenter: parent.horizontalCenter
                            width: Ui.dp(44); height: Ui.dp(12); phase: statisticsCard.phase
                        }
                    }
                }
            }
        }
    }

    component FeatureServicesGridSkeleton: Card {
        id: gridCard
        objectName: "featureServicesGridSkeleton"
        Block { width: Ui.dp(100); height: Ui.dp(18); phase: gridCard.phase }
        Repeater {
            model: 3
            delegate: Row {
                width: parent.width
                Repeater {
                    model: 3
                    delegate: Item {
                        width: parent.width / 3
                        height: Ui.dp(76)
                        Column {
                            anchors.centerIn: parent
                            spacing: Ui.dp(8)
                            Block {
                                anchors.horizontalCenter: parent.horizontalCenter
                                width: Ui.dp(46); height: Ui.dp(46); radius: Ui.dp(14); phase: gridCard.phase
                            }
                            Block {
                                anchors.horizontalCenter: parent.horizontalCenter
                                width: Ui.dp(52); height: Ui.dp(12); phase: gridCard.phase
                            }
                        }
                    }
                }
            }
        }
    }

    Flickable {
        id: flick
        objectName: "mineSkeletonScroller"
        anchors.fill: parent
        contentWidth: width
        contentHeight: column.implicitHeight + Ui.dp(32)
        boundsBehavior: Flickable.DragOverBounds
        flickableDirection: Flickable.VerticalFlick

        Column {
            id: column
            x: Ui.dp(16)
            y: Ui.dp(16)
            width: flick.width - Ui.dp(32)
            spacing: Ui.dp(16)
            UserProfileCardSkeleton { width: parent.width; backdrop: skeletons.backdrop }
            LearningStatisticsCardSkeleton { width: parent.width; backdrop: skeletons.backdrop }
            FeatureServicesGridSkeleton { width: parent.width; backdrop: skeletons.backdrop }
        }
    }
    PullToRefresh {
        flickable: flick
        busy: skeletons.busy
        action: skeletons.refreshAction
    }
}
