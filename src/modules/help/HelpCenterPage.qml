import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Queyan.Framework
import Queyan.Platform
import Queyan.Design
import Queyan.Widgets
import Queyan.Help

// The help centre: the intro card, the feedback card, the questions, the
// community grid and the spaced-review card. A tablet or desktop window
// wider than high shows two columns (3 : 2), the community and review cards
// on the right; otherwise one centred column, at most 800 wide on a large
// screen. What stands below the fold (the later questions, in one column the
// blocks under them) is built right after the page's first frame.
Page {
    id: page

    readonly property HelpCenterController controller: Registry.find("HelpCenterController")
    readonly property bool large: ScreenUtils.isTablet || ScreenUtils.isDesktop
    readonly property real windowWidth: Window.window ? Window.window.width : width
    readonly property real windowHeight: Window.window ? Window.window.height : height
    readonly property bool landscape: large && windowWidth > windowHeight
    readonly property real gap: Ui.dp(16)
    readonly property bool dark: ThemeService.isDarkMode

    objectName: "helpCenterPage"
    background: null
    header: UnifiedAppBar { title: "帮助中心" }
    Keys.forwardTo: [mainKeys]

    AppBackground {
        id: background
        anchors.fill: parent
    }

    Flickable {
        id: mainScroll
        objectName: "helpCenterMainScroll"
        anchors { left: parent.left; top: parent.top; bottom: parent.bottom }
        width: page.landscape ? (page.width - divider.width) * 3 / 5 : page.width
        clip: true
        flickableDirection: Flickable.VerticalFlick
        boundsBehavior: Flickable.StopAtBounds
        contentWidth: width
        contentHeight: mainColumn.height + 2 * page.gap
        ScrollBar.vertical: ScrollBar {}

        Column {
            id: mainColumn
            objectName: page.landscape ? "helpCenterLeftColumn" : "helpCenterColumn"
            y: page.gap
            width: page.landscape || !page.large ? mainScroll.width - 2 * page.gap
                                                 : Math.min(Ui.dp(800), mainScroll.width - 2 * page.gap)
            x: (mainScroll.width - width) / 2
            spacing: page.gap

            GlassCard {
                objectName: "helpIntroCard"
                width: parent.width
                backdrop: background
                padding: Ui.dp(20)

                RowLayout {
                    width: parent.width
                    spacing: Ui.dp(14)
                    GradientIconTile { icon: "support_agent" }
                    ColumnLayout {
                        Layout.fillWidth: true
                        spacing: Ui.dp(4)
                        Text {
                            Layout.fillWidth: true
                            text: "常见问题与使用指引"
                            textFormat: Text.PlainText
                            wrapMode: Text.Wrap
                            color: AppColor.themeTextColor
                            font.pixelSize: Ui.sp(17)
                            font.bold: true
                        }
                        Text {
                            Layout.fillWidth: true
                            text: "在这里可以快速找到遇到问题时的解决方案。"
                            textFormat: Text.PlainText
                            wrapMode: Text.Wrap
                            color: AppColor.themeSecondaryTextColor
                            font.pixelSize: Ui.sp(14)
                        }
                    }
                }
            }

            SectionTitle { title: "意见反馈"; icon: "feedback" }

            GlassCard {
                objectName: "helpFeedbackCard"
                width: parent.width
                backdrop: background
                padding: Ui.dp(20)

                RowLayout {
                    width: parent.width
                    spacing: Ui.dp(12)
                    ColumnLayout {
                        Layout.fillWidth: true
                        spacing: Ui.dp(4)
                        Text {
                            Layout.fillWidth: true
                            text: "遇到问题或有建议？"
                            textFormat: Text.PlainText
                            wrapMode: Text.Wrap
                            color: AppColor.themeTextColor
                            font.pixelSize: Ui.sp(16)
                            font.bold: true
                        }
                        Text {
                            Layout.fillWidth: true
                            text: "告诉我们，帮助我们做得更好！"
                            textFormat: Text.PlainText
                            wrapMode: Text.Wrap
                            color: AppColor.themeSecondaryTextColor
                            font.pixelSize: Ui.sp(13)
                        }
                    }
                    Rectangle {
                        Layout.alignment: Qt.AlignTop
                        implicitWidth: badge.implicitWidth + Ui.dp(16)
                        implicitHeight: badge.implicitHeight + Ui.dp(6)
                        radius: height / 2
                        // Dark enough at the white text's end for it to read.
                        gradient: Gradient {
                            orientation: Gradient.Horizontal
                            GradientStop { position: 0; color: FixedColors.green46 }
                            GradientStop { position: 1; color: FixedColors.amber48 }
                        }
                        Text {
                            id: badge
                            anchors.centerIn: parent
                            text: "NEW"
                            textFormat: Text.PlainText
                            color: "white"
                            font.pixelSize: Ui.sp(11)
                            font.bold: true
                        }
                    }
                }

                RowLayout {
                    width: parent.width
                    spacing: Ui.dp(12)
                    HelpActionButton {
                        objectName: "helpSubmitFeedback"
                        Layout.fillWidth: true
                        label: "提交反馈"
                        icon: "edit"
                        accent: DesignTokens.primary
                        onTapped: page.controller.openFeedbackPage()
                    }
                    HelpActionButton {
                        objectName: "helpFeedbackProgress"
                        Layout.fillWidth: true
                        label: "反馈进度"
                        icon: "history"
                        accent: DesignTokens.tones.helpAccent
                        onTapped: page.controller.openFeedbackProgressPage()
                    }
                }
            }

            SectionTitle { title: "常见问题"; icon: "help" }

            Column {
                objectName: "helpFaqList"
                width: parent.width
                spacing: Ui.dp(12)
                Repeater {
                    model: page.controller ? page.controller.faqs : null
                    delegate: LaterLoader {
                        id: faq
                        required property var modelData
                        required property int index
                        width: parent ? parent.width : 0
                        eager: index < 5
                        sourceComponent: HelpFaqEntry {
                            backdrop: background
                            question: faq.modelData.question
                            answer: faq.modelData.answer
                        }
                    }
                }
            }

            LaterLoader {
                width: parent.width
                wanted: !page.landscape
                sourceComponent: sideBlocks
            }
        }
    }

    Rectangle {
        id: divider
        objectName: "helpCenterDivider"
        visible: page.landscape
        anchors { left: mainScroll.right; top: parent.top; bottom: parent.bottom }
        width: page.landscape ? Ui.dp(1) : 0
        color: DesignTokens.getThemeBorderColor(page.dark)
    }

    Flickable {
        id: sideScroll
        objectName: "helpCenterSideScroll"
        visible: page.landscape
        anchors { left: divider.right; right: parent.right; top: parent.top; bottom: parent.bottom }
        clip: true
        flickableDirection: Flickable.VerticalFlick
        boundsBehavior: Flickable.StopAtBounds
        contentWidth: width
        contentHeight: sideLoader.height + 2 * page.gap
        ScrollBar.vertical: ScrollBar {}

        Loader {
            id: sideLoader
            objectName: "helpCenterRightColumn"
            x: page.gap
            y: page.gap
            width: sideScroll.width - 2 * page.gap
            active: page.landscape
            sourceComponent: sideBlocks
        }
    }

    KeyScroller {
        id: mainKeys
        flickable: mainScroll
    }
    // Brings a focused card of the right column into view.
    KeyScroller {
        flickable: sideScroll
    }

    // The community grid and the review card: under the questions in one
    // column, on the right in two.
    Component {
        id: sideBlocks

        Column {
            id: side
            width: parent ? parent.width : 0
            spacing: page.gap

            SectionTitle { title: "社区与支持"; icon: "public" }

            Grid {
                id: grid
                objectName: "helpCommunityGrid"
                readonly property real cellWidth: (side.width - columnSpacing) / 2
                width: side.width
                columns: 2
                columnSpacing: Ui.dp(12)
                rowSpacing: Ui.dp(12)

                Repeater {
                    model: [
                        { title: "小红书", subtitle: "关注官方账号", icon: "favorite", accent: FixedColors.red55, action: "openXiaohongshu" },
                        { title: "抖音", subtitle: "关注官方账号", icon: "video_library", accent: FixedColors.grey5, darkAccent: FixedColors.grey89, action: "openDouyin" },
                        { title: "QQ群", subtitle: "加入用户群聊", icon: "group", accent: FixedColors.blue70, action: "openQQGroup" },
                        { title: "哔哩哔哩", subtitle: "观看视频教程", icon: "play_circle", accent: FixedColors.blue66, action: "openBilibili" },
                        { title: "联系客服", subtitle: "在线客服支持", icon: "support_agent", accent: FixedColors.green64, action: "openCustomerService" },
                        { title: "邮件支持", subtitle: "联系客服邮箱", icon: "email", accent: FixedColors.orange72, action: "launchSupportEmail" }
                    ]
                    delegate: HelpCommunityCard {
                        required property var modelData
                        width: grid.cellWidth
                        height: grid.cellWidth / 1.5
                        backdrop: background
                        title: modelData.title
                        subtitle: modelData.subtitle
                        icon: modelData.icon
                        // Black reads as nothing on the dark theme's cards.
                        accent: page.dark && modelData.darkAccent ? modelData.darkAccent : modelData.accent
                        onTapped: page.controller[modelData.action]()
                    }
                }
            }

            EbbinghausAlgorithmWidget { width: side.width }
        }
    }
}
