import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Queyan.Framework
import Queyan.Platform
import Queyan.Design
import Queyan.Widgets
import Queyan.About

// The About page: the app's card (fifteen quick taps on its logo ask for the
// developer access code), the story card, on a large screen the feature
// grid, the link cards, the agreement card and the filing card, in one
// centred scrolling column, those after the story right after the first
// frame. The layout is chosen when the page is built.
Page {
    id: page

    readonly property AboutController controller: Registry.find("AboutController")
    readonly property bool dark: ThemeService.isDarkMode
    readonly property real gap: Ui.dp(16)
    readonly property real windowWidth: Window.window ? Window.window.width : width
    property bool tablet: false
    readonly property string logoPath: "lib/assets/images/app_logo_4x.jpg"

    function showAccessCodeDialog() {
        Navigator.showDialog(Qt.resolvedUrl("AboutAccessCodeDialog.qml"), {}, { barrierDismissible: true })
    }
    function showAgentDialog() {
        Navigator.showDialog(Qt.resolvedUrl("AboutAgentDialog.qml"), {}, { barrierDismissible: true, ownBackground: true })
    }

    objectName: "aboutPage"
    background: null
    header: UnifiedAppBar { title: "关于我们" }
    Keys.forwardTo: [keys]
    Component.onCompleted: tablet = ScreenUtils.isLargeScreen

    Connections {
        target: page.controller
        function onAccessCodeRequested() { page.showAccessCodeDialog() }
    }

    AppBackground {
        id: background
        anchors.fill: parent
    }

    Flickable {
        id: scroll
        anchors.fill: parent
        clip: true
        flickableDirection: Flickable.VerticalFlick
        boundsBehavior: Flickable.StopAtBounds
        contentWidth: width
        contentHeight: column.height + 2 * page.gap
        ScrollBar.vertical: ScrollBar {}

        Column {
            id: column
            objectName: "aboutColumn"
            y: page.gap
            width: !page.tablet ? scroll.width - 2 * page.gap
                                : Math.min(page.windowWidth >= 1200 ? Ui.dp(960) : Ui.dp(720), scroll.width - 2 * page.gap)
            x: (scroll.width - width) / 2
            spacing: page.gap

            // The app's card.
            GlassCard {
                objectName: "aboutAppInfoCard"
                width: parent.width
                backdrop: background
                padding: Ui.dp(24)
                spacing: Ui.dp(12)

                Item {
                    id: logo
                    objectName: "aboutLogo"
                    readonly property real side: Ui.dp(88)
                    anchors.horizontalCenter: parent.horizontalCenter
                    width: side
                    height: side

                    Rectangle {
                        anchors.fill: parent
                        visible: !picture.ready
                        radius: logo.side / 4
                        gradient: Gradient {
                            orientation: Gradient.Horizontal
                            GradientStop { position: 0; color: DesignTokens.primary }
                            GradientStop { position: 1; color: DesignTokens.secondary }
                        }
                        MaterialIcon {
                            anchors.centerIn: parent
                            name: "public"
                            size: logo.side / 2 / Ui.scale
                            color: "white"
                        }
                    }
                    RoundedImage {
                        id: picture
                        anchors.fill: parent
                        radius: logo.side / 4
                        source: AssetUrls.exists(page.logoPath) ? AssetUrls.url(page.logoPath) : ""
                    }
                    TapArea {
                        objectName: "aboutLogoTap"
                        anchors.fill: parent
                        ringRadius: logo.side / 4
                        Accessible.name: "雀言坊"
                        onTapped: if (page.controller) page.controller.onLogoTap()
                    }
                }
                Text {
                    width: parent.width
                    horizontalAlignment: Text.AlignHCenter
                    text: page.controller ? page.controller.appName : ""
                    textFormat: Text.PlainText
                    color: DesignTokens.primaryText
                    font.pixelSize: Ui.sp(28)
                    font.weight: Font.ExtraBold
                }
                Rectangle {
                    anchors.horizontalCenter: parent.horizontalCenter
                    implicitWidth: versionText.implicitWidth + Ui.dp(24)
                    implicitHeight: versionText.implicitHeight + Ui.dp(8)
                    radius: height / 2
                    color: DesignTokens.withOpacity(DesignTokens.primary, page.dark ? 0.24 : 0.12)
                    Text {
                        id: versionText
                        objectName: "aboutVersion"
                        anchors.centerIn: parent
                        text: "版本 " + (page.controller ? page.controller.version : "")
                        textFormat: Text.PlainText
                        color: DesignTokens.primaryText
                        font.pixelSize: Ui.sp(13)
                        font.weight: Font.DemiBold
                    }
                }
                Text {
                    width: parent.width
                    horizontalAlignment: Text.AlignHCenter
                    text: "专注俄语学习，从零基础到流利表达\n提供系统化的学习方案和专业的教学资源"
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    lineHeight: 1.3
                    color: AppColor.themeSecondaryTextColor
                    font.pixelSize: Ui.sp(14)
                }
                HelpActionButton {
                    objectName: "aboutCopyInfo"
                    anchors.horizontalCenter: parent.horizontalCenter
                    width: Math.min(parent.width, Ui.dp(240))
                    label: "复制应用信息"
                    icon: "content_copy"
                    accent: DesignTokens.primary
                    onTapped: page.controller.copyAppInfo()
                }
            }

            // Why the product exists.
            Rectangle {
                objectName: "aboutStoryCard"
                width: parent.width
                implicitHeight: story.implicitHeight + Ui.dp(40)
                radius: Ui.dp(20)
                border.width: 1
                border.color: AppColor.themeBorderColor
                gradient: Gradient {
                    GradientStop { position: 0; color: DesignTokens.tones.aboutTop }
                    GradientStop { position: 1; color: DesignTokens.tones.aboutBottom }
                }

                Column {
                    id: story
                    x: Ui.dp(20)
                    y: Ui.dp(20)
                    width: parent.width - Ui.dp(40)
                    spacing: Ui.dp(16)

                    RowLayout {
                        width: parent.width
                        spacing: Ui.dp(12)
                        GradientIconTile { icon: "school" }
                        ColumnLayout {
                            Layout.fillWidth: true
                            spacing: Ui.dp(2)
                            Text {
                                Layout.fillWidth: true
                                text: "关于雀言坊"
                                textFormat: Text.PlainText
                                color: AppColor.themeTextColor
                                font.pixelSize: Ui.sp(18)
                                font.bold: true
                            }
                            Text {
                                Layout.fillWidth: true
                                text: "我们的初心与使命"
                                textFormat: Text.PlainText
                                color: AppColor.themeSecondaryTextColor
                                font.pixelSize: Ui.sp(13)
                            }
                        }
                    }
                    Repeater {
                        model: [
                            { emoji: "📚", title: "学习的起点", body: "在学习俄语的过程中，我们深刻体会到找到合适学习工具的重要性。市面上的应用要么功能单一，要么体验不佳，难以满足系统化学习的需求。" },
                            { emoji: "💡", title: "理念的诞生", body: "基于对俄语学习痛点的深入理解，我们决定开发一款真正实用的学习工具。结合技术能力与学习经验，开始打造一个系统化、专业化的俄语学习平台。" },
                            { emoji: "🚀", title: "产品的诞生", body: "经过持续的开发与迭代，雀言坊应运而生。它融合了学习者的真实需求与专业的技术实现，致力于为俄语学习者提供高效、系统的学习解决方案。" },
                            { emoji: "✨", title: "持续优化", body: "我们深知产品仍有改进空间，因此会持续倾听用户反馈，不断优化功能与体验，让雀言坊成为更优秀的学习伙伴。" }
                        ]
                        delegate: RowLayout {
                            id: section
                            required property var modelData
                            width: story.width
                            spacing: Ui.dp(12)
                            Rectangle {
                                Layout.alignment: Qt.AlignTop
                                implicitWidth: Ui.dp(40)
                                implicitHeight: Ui.dp(40)
                                radius: Ui.dp(12)
                                color: DesignTokens.withOpacity(DesignTokens.primary, page.dark ? 0.22 : 0.1)
                                Text {
                                    anchors.centerIn: parent
                                    text: section.modelData.emoji
                                    textFormat: Text.PlainText
                                    font.pixelSize: Ui.sp(20)
                                }
                            }
                            ColumnLayout {
                                Layout.fillWidth: true
                                spacing: Ui.dp(4)
                                Text {
                                    Layout.fillWidth: true
                                    text: section.modelData.title
                                    textFormat: Text.PlainText
                                    color: AppColor.themeTextColor
                                    font.pixelSize: Ui.sp(15)
                                    font.bold: true
                                }
                                Text {
                                    Layout.fillWidth: true
                                    text: section.modelData.body
                                    textFormat: Text.PlainText
                                    wrapMode: Text.Wrap
                                    lineHeight: 1.3
                                    color: AppColor.themeSecondaryTextColor
                                    font.pixelSize: Ui.sp(13)
                                }
                            }
                        }
                    }
                    Rectangle {
                        width: parent.width
                        implicitHeight: mission.implicitHeight + Ui.dp(24)
                        radius: Ui.dp(14)
                        color: DesignTokens.withOpacity(DesignTokens.primary, page.dark ? 0.2 : 0.08)
                        RowLayout {
                            id: mission
                            anchors { left: parent.left; right: parent.right; verticalCenter: parent.verticalCenter; margins: Ui.dp(12) }
                            spacing: Ui.dp(10)
                            Text {
                                Layout.alignment: Qt.AlignTop
                                text: "💪"
                                textFormat: Text.PlainText
                                font.pixelSize: Ui.sp(20)
                            }
                            Text {
                                Layout.fillWidth: true
                                text: "我们致力于为每一位俄语学习者提供专业、系统的学习解决方案，让学习过程更高效、更有成就感。"
                                textFormat: Text.PlainText
                                wrapMode: Text.Wrap
                                lineHeight: 1.3
                                color: AppColor.themeTextColor
                                font.pixelSize: Ui.sp(13)
                            }
                        }
                    }
                }
            }

            // Below the fold: built right after the page's first frame.
            LaterLoader {
                objectName: "aboutLaterBlocks"
                width: parent.width
                sourceComponent: Column {
                    spacing: page.gap

                    // Only on a large screen: the only way to the feedback form, the
                    // help centre and sharing from here.
                    Grid {
                        id: grid
                        objectName: "aboutFeaturesGrid"
                        readonly property real cellWidth: (column.width - columnSpacing) / 2
                        visible: page.tablet
                        width: column.width
                        columns: 2
                        columnSpacing: Ui.dp(12)
                        rowSpacing: Ui.dp(12)

                        Repeater {
                            model: page.tablet ? [
                                { title: "专业俄语", subtitle: "专注俄语学习教学", icon: "translate", accent: "", action: "" },
                                { title: "多样学习", subtitle: "多种学习模式", icon: "menu_book", accent: FixedColors.green64, action: "" },
                                { title: "数据分析", subtitle: "学习统计报告", icon: "analytics", accent: FixedColors.orange72, action: "" },
                                { title: "云端同步", subtitle: "跨设备同步", icon: "cloud", accent: FixedColors.blue60, action: "" },
                                { title: "意见反馈", subtitle: "您的建议很重要", icon: "feedback", accent: FixedColors.pink51, action: "openFeedbackPage" },
                                { title: "帮助中心", subtitle: "问题解答", icon: "support_agent", accent: FixedColors.teal56, action: "openHelpCenter" },
                                { title: "分享应用", subtitle: "推荐给好友", icon: "share", accent: FixedColors.violet46, action: "shareApp" }
                            ] : []
                            delegate: HelpCommunityCard {
                                required property var modelData
                                objectName: "aboutFeatureCard"
                                width: grid.cellWidth
                                height: grid.cellWidth / 1.5
                                backdrop: background
                                title: modelData.title
                                subtitle: modelData.subtitle
                                icon: modelData.icon
                                accent: modelData.accent === "" ? DesignTokens.primary : modelData.accent
                                actionable: modelData.action !== ""
                                onTapped: page.controller[modelData.action]()
                            }
                        }
                    }

                    Repeater {
                        model: [
                            { title: "官方网站", description: "访问雀言坊官方网站，了解更多产品信息和使用指南", button: "访问官网", icon: "language", accent: FixedColors.violet46, action: "openOfficialWebsite" },
                            { title: "小红书主页", description: "小红书", button: "访问小红书主页", icon: "favorite", accent: FixedColors.red55, action: "openXiaohongshu" },
                            { title: "抖音主页", description: (page.controller ? page.controller.douyinAccountTitle() : ""), button: "访问抖音主页", icon: "music_note", accent: FixedColors.grey5, darkAccent: FixedColors.grey41, action: "openDouyin" },
                            { title: "QQ群", description: (page.controller ? page.controller.qqGroupDescription() : ""), button: "加入QQ群", icon: "group", accent: FixedColors.blue70, action: "openQQGroup" },
                            { title: "B站主页", description: (page.controller ? page.controller.bilibiliSpaceTitle() : ""), button: "访问B站主页", icon: "play_circle", accent: FixedColors.blue66, action: "openBilibili" },
                            { title: "联系客服", description: "如有问题或建议，请联系我们的客服团队", button: "联系客服", icon: "support_agent", accent: FixedColors.green64, action: "openCustomerService" },
                            { title: "商业合作", description: "寻求商业合作机会，共同发展", button: "联系合作", icon: "handshake", accent: FixedColors.violet46, action: "openBusinessCooperation" },
                            { title: "招募代理", description: "成为我们的代理，推广雀言坊赚取丰厚收益", button: "了解详情", icon: "work", accent: FixedColors.coral64, action: "" }
                        ]
                        delegate: AboutLinkCard {
                            required property var modelData
                            width: column.width
                            backdrop: background
                            title: modelData.title
                            description: modelData.description
                            buttonLabel: modelData.button
                            icon: modelData.icon
                            // Black reads as nothing on the dark theme's cards.
                            accent: page.dark && modelData.darkAccent ? modelData.darkAccent : modelData.accent
                            onTapped: modelData.action === "" ? page.showAgentDialog() : page.controller[modelData.action]()
                        }
                    }

                    GlassCard {
                        objectName: "aboutAgreementCard"
                        width: parent.width
                        backdrop: background
                        spacing: Ui.dp(4)

                        RowLayout {
                            width: parent.width
                            spacing: Ui.dp(8)
                            MaterialIcon { name: "description"; size: 20; color: DesignTokens.primaryText }
                            Text {
                                Layout.fillWidth: true
                                text: "协议与隐私"
                                textFormat: Text.PlainText
                                color: AppColor.themeTextColor
                                font.pixelSize: Ui.sp(16)
                                font.bold: true
                            }
                        }
                        AboutRow {
                            objectName: "aboutUserAgreement"
                            width: parent.width
                            icon: "article"
                            title: "用户服务协议"
                            subtitle: "了解我们的服务条款"
                            onTapped: page.controller.openUserAgreement()
                        }
                        AboutRow {
                            objectName: "aboutPrivacyPolicy"
                            width: parent.width
                            icon: "privacy_tip"
                            title: "隐私保护政策"
                            subtitle: "了解我们如何保护您的隐私"
                            onTapped: page.controller.openPrivacyPolicy()
                        }
                    }

                    GlassCard {
                        objectName: "aboutFilingCard"
                        width: parent.width
                        backdrop: background
                        padding: Ui.dp(12)

                        AboutRow {
                            objectName: "aboutFiling"
                            width: parent.width
                            icon: "verified_user"
                            title: (page.controller ? page.controller.filingNumber() : "")
                            subtitle: (page.controller ? page.controller.filingAuthorityText() : "")
                            trailingIcon: "open_in_new"
                            boldTitle: true
                            onTapped: page.controller.openBeianInfo()
                        }
                    }
                }
            }
        }
    }

    KeyScroller {
        id: keys
        flickable: scroll
    }
}
