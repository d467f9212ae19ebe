import QtQuick
import QtQuick.Controls
import Queyan.Framework
import Queyan.Platform
import Queyan.Design
import Queyan.Widgets
import Queyan.Stress

// Stress marking of a word or a sentence: the input, the history of earlier
// queries, the playback line and the results. A wide body splits into the
// input pane (2) and the result pane (3). Everything shown comes from the
// controller, so a resize loses nothing.
Page {
    id: page
    objectName: "stressPage"

    readonly property StressController controller: Registry.find("StressController")
    readonly property bool wide: (body.width > 700 && body.width > body.height) || ScreenUtils.isDesktop
    readonly property bool large: wide || ScreenUtils.isTablet

    background: AppBackground {
    }

    header: UnifiedAppBar {
        title: "重音查询"
    }

    Component {
        id: narrowLayout
        Flickable {
            id: narrowFlick
            readonly property Flickable scrolled: narrowFlick
            objectName: "stressNarrowLayout"
            contentHeight: narrowColumn.implicitHeight + Ui.dp(32)
            clip: true
            boundsBehavior: Flickable.StopAtBounds
            ScrollBar.vertical: ScrollBar {
            }
            Column {
                id: narrowColumn
                x: (narrowFlick.width - width) / 2
                y: Ui.dp(16)
                width: Math.min(narrowFlick.width, Ui.dp(800)) - Ui.dp(32)
                spacing: Ui.dp(16)
                StressInputSection {
                    width: parent.width
                    controller: page.controller
                    large: page.large
                }
                StressHistorySection {
                    width: parent.width
                    controller: page.controller
                    large: page.large
                }
                StressPlaybackStatus {
                    width: parent.width
                    controller: page.controller
                    large: page.large
                }
                StressResultsSection {
                    width: parent.width
                    controller: page.controller
                    large: page.large
                }
            }
        }
    }

    Component {
        id: wideLayout
        Row {
            readonly property Flickable scrolled: rightFlick
            objectName: "stressWideLayout"
            Flickable {
                id: leftFlick
                width: (parent.width - 1) * 2 / 5
                height: parent.height
                contentHeight: leftColumn.implicitHeight + Ui.dp(32)
                clip: true
                boundsBehavior: Flickable.StopAtBounds
                Column {
                    id: leftColumn
                    x: Ui.dp(16)
                    y: Ui.dp(16)
                    width: leftFlick.width - Ui.dp(32)
                    spacing: Ui.dp(16)
                    StressInputSection {
                        width: parent.width
                        controller: page.controller
                        large: true
                    }
                    StressHistorySection {
                        width: parent.width
                        controller: page.controller
                        large: true
                    }
                    StressPlaybackStatus {
                        width: parent.width
                        controller: page.controller
                        large: true
                    }
                }
            }
            Rectangle {
                width: 1
                height: parent.height
                color: DesignTokens.tones.separator
            }
            Flickable {
                id: rightFlick
                width: (parent.width - 1) * 3 / 5
                height: parent.height
                contentHeight: rightColumn.implicitHeight + Ui.dp(32)
                clip: true
                boundsBehavior: Flickable.StopAtBounds
                ScrollBar.vertical: ScrollBar {
                }
                Column {
                    id: rightColumn
                    x: Ui.dp(16)
                    y: Ui.dp(16)
                    width: rightFlick.width - Ui.dp(32)
                    spacing: Ui.dp(16)
                    Text {
                        text: "查询结果"
                        textFormat: Text.PlainText
                        color: AppColor.themeTextColor
                        font.pixelSize: Ui.sp(20)
                        font.weight: Font.DemiBold
                    }
                    StressResultsSection {
                        width: parent.width
                        controller: page.controller
                        large: true
                    }
                }
            }
        }
    }

    Keys.forwardTo: [scroller]

    Item {
        id: body
        anchors.fill: parent
        KeyScroller {
            id: scroller
            // The narrow column, or the result pane.
            flickable: layout.item ? layout.item.scrolled : null
        }
        Loader {
            id: layout
            anchors.fill: parent
            active: !!page.controller
            sourceComponent: page.wide ? wideLayout : narrowLayout
        }
    }
}
