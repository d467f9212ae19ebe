import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Queyan.Framework
import Queyan.Design
import Queyan.Widgets
import Queyan.Terms

// What a first-time user sees after the splash: the notices, the two
// agreements and the two ways on. Below 800 wide one scrolling column above a
// fixed bottom panel; from 800 the logo and title on the left. Every control
// is a keyboard stop in reading order; the keys of KeyScroller scroll.
Page {
    id: page

    readonly property TermsAgreementController controller: Registry.find("TermsAgreementController")
    readonly property bool wide: width >= 800
    readonly property real gutter: Ui.dp(24)
    // The agree button is 400 wide inside the panel's padding: the right
    // column keeps that room, and the left one (400 where the window allows)
    // gives way down to its narrowest.
    readonly property real panelPadding: Ui.dp(24)
    readonly property real wideButtonWidth: Ui.dp(400)
    readonly property real leftColumnWidth: Math.max(Ui.dp(240), Math.min(Ui.dp(400),
                                                     width - 3 * gutter - wideButtonWidth - 2 * panelPadding))
    readonly property bool dark: ThemeService.isDarkMode
    readonly property color primary: DesignTokens.primary
    readonly property string logoPath: "lib/assets/images/app_logo_4x.jpg"

    objectName: "termsAgreementPage"
    background: AppBackground {}
    focus: true
    Keys.forwardTo: [scroller]

    KeyScroller {
        id: scroller
        flickable: layout.item ? layout.item.flickable : null
    }

    Loader {
        id: layout
        anchors.fill: parent
        sourceComponent: page.wide ? wideLayout : narrowLayout
    }

    Component {
        id: narrowLayout

        ColumnLayout {
            objectName: "termsNarrowLayout"
            readonly property Flickable flickable: narrowFlick
            spacing: 0

            Flickable {
                id: narrowFlick
                objectName: "termsScroll"
                Layout.fillWidth: true
                Layout.fillHeight: true
                clip: true
                contentHeight: narrowColumn.height + Ui.dp(48)
                boundsBehavior: Flickable.StopAtBounds

                ColumnLayout {
                    id: narrowColumn
                    x: Ui.dp(20)
                    y: Ui.dp(24)
                    width: parent.width - Ui.dp(40)
                    spacing: Ui.dp(20)

                    Logo {
                        side: Ui.dp(100)
                        Layout.alignment: Qt.AlignHCenter
                    }
                    TitleBlock {
                        titleSize: 28
                        Layout.fillWidth: true
                    }
                    Notices {
                        Layout.fillWidth: true
                    }
                }
            }

            BottomPanel {
                Layout.fillWidth: true
                buttonWidth: width - 2 * page.panelPadding
            }
        }
    }

    Component {
        id: wideLayout

        RowLayout {
            objectName: "termsWideLayout"
            readonly property Flickable flickable: wideFlick
            spacing: page.gutter

            ColumnLayout {
                objectName: "termsLeftColumn"
                Layout.preferredWidth: page.leftColumnWidth
                Layout.maximumWidth: page.leftColumnWidth
                Layout.fillHeight: true
                Layout.leftMargin: page.gutter
                spacing: Ui.dp(24)

                Item { Layout.fillHeight: true }
                Logo {
                    side: Ui.dp(140)
                    Layout.alignment: Qt.AlignHCenter
                }
                TitleBlock {
                    titleSize: 32
                    Layout.fillWidth: true
                }
                Item { Layout.fillHeight: true }
            }

            ColumnLayout {
                Layout.fillWidth: true
                Layout.fillHeight: true
                spacing: 0

                Flickable {
                    id: wideFlick
                    objectName: "termsScroll"
                    Layout.fillWidth: true
                    Layout.fillHeight: true
                    clip: true
                    contentHeight: wideNotices.height + Ui.dp(48)
                    boundsBehavior: Flickable.StopAtBounds

                    Notices {
                        id: wideNotices
                        x: Ui.dp(8)
                        y: Ui.dp(24)
                        width: parent.width - Ui.dp(32)
                    }
                }

                BottomPanel {
                    Layout.fillWidth: true
                    Layout.rightMargin: page.gutter
                    buttonWidth: Math.min(page.wideButtonWidth, width - 2 * page.panelPadding)
                }
            }
        }
    }

    // The logo with a soft glow; a drawn square with an open book when the picture is missing.
    component Logo: Item {
        id: logo

        property real side

        implicitWidth: side
        implicitHeight: side

        BoxShadow {
            anchors.fill: parent
            anchors.margins: -margin
            radius: logo.side / 4
            blurRadius: Ui.dp(20)
            offsetY: Ui.dp(8)
            color: DesignTokens.withOpacity(page.primary, 0.3)
        }

        Rectangle {
            objectName: "termsLogoFallback"
            anchors.fill: parent
            visible: !picture.ready
            radius: logo.side / 4
            gradient: Gradient {
                GradientStop { position: 0; color: page.primary }
                GradientStop { position: 1; color: DesignTokens.withOpacity(page.primary, 0.7) }
            }

            MaterialIcon {
                anchors.centerIn: parent
                name: "menu_book"
                size: logo.side / 2
                color: "white"
            }
        }

        RoundedImage {
            id: picture
            objectName: "termsLogo"
            anchors.fill: parent
            radius: logo.side / 4
            source: AssetUrls.exists(page.logoPath) ? AssetUrls.url(page.logoPath) : ""
        }
    }

    component TitleBlock: Column {
        property int titleSize

        spacing: Ui.dp(12)

        Text {
            textFormat: Text.PlainText
            objectName: "termsTitle"
            width: parent.width
            text: "欢迎使用雀言坊"
            color: page.primary
            font.pixelSize: Ui.sp(parent.titleSize)
            font.bold: true
            horizontalAlignment: Text.AlignHCenter
            // One line while a slightly smaller size fits; else it wraps.
            fontSizeMode: Text.HorizontalFit
            minimumPixelSize: Math.round(font.pixelSize * 0.85)
            wrapMode: Text.Wrap
        }
        Text {
            textFormat: Text.PlainText
            width: parent.width
            text: "请阅读并同意以下协议后继续使用"
            color: AppColor.themeSecondaryTextColor
            font.pixelSize: Ui.sp(parent.titleSize / 2)
            horizontalAlignment: Text.AlignHCenter
            fontSizeMode: Text.HorizontalFit
            minimumPixelSize: Math.round(font.pixelSize * 0.85)
            wrapMode: Text.Wrap
        }
    }

    // A translucent card: the software scene graph draws no blur behind it.
    component FrostedCard: Rectangle {
        default property alias content: inner.data

        implicitHeight: inner.implicitHeight + Ui.dp(40)
        radius: Ui.dp(20)
        color: DesignTokens.withOpacity(DesignTokens.tones.card, page.dark ? 0.78 : 0.72)
        border.width: 1
        border.color: DesignTokens.tones.termsEdge

        ColumnLayout {
            id: inner
            anchors.fill: parent
            anchors.margins: Ui.dp(20)
            spacing: Ui.dp(14)
        }
    }

    component IconTile: Rectangle {
        property string icon
        property color tint
        property real side: Ui.dp(44)

        Layout.preferredWidth: side
        Layout.preferredHeight: side
        Layout.alignment: Qt.AlignTop
        radius: side / 4
        color: DesignTokens.withOpacity(tint, 0.12)

        MaterialIcon {
            anchors.centerIn: parent
            name: parent.icon
            size: parent.side / 2
            color: parent.tint
        }
    }

    component Notice: FrostedCard {
        id: notice

        property string icon
        property color tint
        property string heading
        property string body
        property alias extra: extraColumn.data

        RowLayout {
            Layout.fillWidth: true
            spacing: Ui.dp(16)

            IconTile {
                icon: notice.icon
                tint: notice.tint
            }

            ColumnLayout {
                id: details
                Layout.fillWidth: true
                spacing: Ui.dp(8)

                Text {
                    textFormat: Text.PlainText
                    Layout.fillWidth: true
                    text: notice.heading
                    color: AppColor.themeTextColor
                    font.pixelSize: Ui.sp(16)
                    font.bold: true
                    wrapMode: Text.Wrap
                }
                Text {
                    textFormat: Text.PlainText
                    Layout.fillWidth: true
                    visible: notice.body !== ""
                    text: notice.body
                    color: AppColor.themeSecondaryTextColor
                    font.pixelSize: Ui.sp(14)
                    lineHeight: 1.3
                    wrapMode: Text.Wrap
                }
                ColumnLayout {
                    id: extraColumn
                    Layout.fillWidth: true
                    spacing: Ui.dp(14)
                }
            }
        }
    }

    component Notices: ColumnLayout {
        spacing: Ui.dp(16)

        Notice {
            Layout.fillWidth: true
            icon: "tune"
            tint: page.primary
            heading: "首次使用可在学习设置"
            body: "为确保您的使用体验，可在登录之后前往\"学习设置\"调整你喜欢的相关设置。"
        }
        Notice {
            Layout.fillWidth: true
            icon: "record_voice_over"
            tint: FixedColors.orange72
            heading: "发音读音提示"
            body: "如果在学习过程中遇到发音不准确、发音慢、语速慢、单词读音不准等问题，可前往\"学习设置\"页面切换发音引擎，或调整语速、音调与播放速度等参数，帮你快速找到最适合的发音效果。"
        }
        Notice {
            objectName: "termsPermissionsNotice"
            Layout.fillWidth: true
            icon: "info"
            tint: FixedColors.blue60
            heading: "权限使用说明"

            extra: Repeater {
                model: [
                    { name: "网络权限", icon: "wifi", tint: FixedColors.blue60, text: "用于在线功能与云端 TTS、词库同步等网络访问" },
                    { name: "音频播放权限", icon: "volume_up", tint: FixedColors.purple41, text: "用于播放发音、听力训练音频，支持后台播放" },
                    { name: "麦克风权限", icon: "mic", tint: FixedColors.orange72, text: "用于发音分享的录音功能，仅在您使用录音功能时申请" },
                    { name: "通知权限", icon: "notifications", tint: FixedColors.green64, text: "用于发送学习提醒通知和应用角标显示" },
                    { name: "相册权限", icon: "photo_library", tint: FixedColors.pink51, text: "用于选择照片，头像设置和分享学习内容" },
                    { name: "存储权限", icon: "storage", tint: FixedColors.teal56, text: "用于缓存离线数据与学习音频，提升离线体验" }
                ]

                RowLayout {
                    id: permission

                    required property var modelData

                    Layout.fillWidth: true
                    spacing: Ui.dp(12)

                    IconTile {
                        icon: permission.modelData.icon
                        tint: permission.modelData.tint
                        side: Ui.dp(32)
                    }
                    ColumnLayout {
                        Layout.fillWidth: true
                        spacing: Ui.dp(2)

                        Text {
                            textFormat: Text.PlainText
                            Layout.fillWidth: true
                            text: permission.modelData.name
                            color: AppColor.themeTextColor
                            font.pixelSize: Ui.sp(14)
                            font.bold: true
                        }
                        Text {
                            textFormat: Text.PlainText
                            Layout.fillWidth: true
                            text: permission.modelData.text
                            color: AppColor.themeSecondaryTextColor
                            font.pixelSize: Ui.sp(13)
                            wrapMode: Text.Wrap
                        }
                    }
                }
            }
        }
    }

    component LinkText: Text {
        textFormat: Text.PlainText
        id: link

        signal activated()

        color: page.primary
        font.pixelSize: Ui.sp(14)
        font.weight: Font.DemiBold

        TapArea {
            objectName: link.objectName + "Tap"
            anchors.fill: parent
            ringRadius: Ui.dp(4)
            onTapped: link.activated()
        }
    }

    component PlainText: Text {
        textFormat: Text.PlainText
        color: AppColor.themeSecondaryTextColor
        font.pixelSize: Ui.sp(14)
    }

    // Curved top corners: the panel reaches below its own bottom edge, clipped.
    component BottomPanel: Item {
        id: panel
        objectName: "termsBottomPanel"

        property real buttonWidth

        readonly property bool agreed: page.controller ? page.controller.isAgreed : false
        readonly property bool canAgree: page.controller ? page.controller.canAgree : false
        readonly property int countdown: page.controller ? page.controller.countdown : 0

        implicitHeight: panelColumn.implicitHeight + Ui.dp(40)
        clip: true

        Rectangle {
            width: parent.width
            height: parent.height + radius
            radius: Ui.dp(24)
            color: DesignTokens.withOpacity(DesignTokens.tones.card, page.dark ? 0.88 : 0.85)
            border.width: 1
            border.color: DesignTokens.tones.termsEdge
        }

        ColumnLayout {
            id: panelColumn
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.top: parent.top
            anchors.topMargin: Ui.dp(20)
            spacing: Ui.dp(16)

            // One centred line where it fits; else the links go to a second
            // centred line, so neither is ever cut off.
            Item {
                id: agreementRow
                objectName: "termsAgreementRow"

                readonly property real gap: Ui.dp(4)
                readonly property bool oneLine: lead.implicitWidth + gap + links.implicitWidth <= width

                Layout.fillWidth: true
                Layout.leftMargin: page.panelPadding
                Layout.rightMargin: page.panelPadding
                implicitHeight: Math.max(Ui.dp(32), oneLine ? Math.max(lead.height, links.height)
                                                            : lead.height + gap + links.height)

                // Beneath the links, so a tap on a link opens it instead; the
                // keyboard ticks the box here with Space or Enter.
                TapArea {
                    objectName: "termsAgreementToggle"
                    anchors.fill: parent
                    cursorShape: Qt.ArrowCursor
                    ringRadius: Ui.dp(8)
                    onTapped: page.controller?.toggleAgreement()
                }

                Row {
                    id: lead
                    x: agreementRow.oneLine ? (agreementRow.width - lead.width - agreementRow.gap - links.width) / 2
                                            : (agreementRow.width - lead.width) / 2
                    y: agreementRow.oneLine ? (agreementRow.height - height) / 2 : 0
                    spacing: agreementRow.gap

                    Rectangle {
                        objectName: "termsAgreementBox"
                        anchors.verticalCenter: parent.verticalCenter
                        width: Ui.dp(22)
                        height: Ui.dp(22)
                        radius: Ui.dp(5)
                        color: panel.agreed ? page.primary : "transparent"
                        border.width: panel.agreed ? 0 : Ui.dp(1.5)
                        border.color: FixedColors.grey65
                        Behavior on color { ColorAnimation { duration: 200 } }

                        MaterialIcon {
                            anchors.centerIn: parent
                            name: "check"
                            size: 16
                            color: "white"
                            opacity: panel.agreed ? 1 : 0
                            Behavior on opacity { NumberAnimation { duration: 200 } }
                        }
                    }
                    Item { width: Ui.dp(4); height: 1 }
                    PlainText {
                        anchors.verticalCenter: parent.verticalCenter
                        text: "我已阅读并同意"
                    }
                }

                Row {
                    id: links
                    x: agreementRow.oneLine ? lead.x + lead.width + agreementRow.gap
                                            : (agreementRow.width - links.width) / 2
                    y: agreementRow.oneLine ? (agreementRow.height - height) / 2 : lead.height + agreementRow.gap
                    spacing: agreementRow.gap

                    LinkText {
                        objectName: "termsUserAgreementLink"
                        text: "《用户协议》"
                        onActivated: page.controller?.openUserAgreement()
                    }
                    PlainText { text: "和" }
                    LinkText {
                        objectName: "termsPrivacyPolicyLink"
                        text: "《隐私政策》"
                        onActivated: page.controller?.openPrivacyPolicy()
                    }
                }
            }

            // 56 high, taller only when the text scale needs it.
            Rectangle {
                objectName: "termsAgreeButton"
                Layout.alignment: Qt.AlignHCenter
                Layout.preferredWidth: Math.max(0, panel.buttonWidth)
                Layout.preferredHeight: Math.max(Ui.dp(56), agreeLabel.implicitHeight + Ui.dp(24))
                radius: Ui.dp(16)
                opacity: panel.canAgree ? 1 : 0.6
                gradient: Gradient {
                    orientation: Gradient.Horizontal
                    GradientStop { position: 0; color: page.primary }
                    GradientStop { position: 1; color: DesignTokens.withOpacity(page.primary, 0.75) }
                }

                Text {
                    textFormat: Text.PlainText
                    id: agreeLabel
                    objectName: "termsAgreeLabel"
                    anchors.centerIn: parent
                    width: Math.min(implicitWidth, parent.width - Ui.dp(16))
                    elide: Text.ElideRight
                    text: panel.canAgree ? "同意并使用" : "同意并使用(" + panel.countdown + "s)"
                    color: "white"
                    font.pixelSize: Ui.sp(17)
                    font.bold: true
                }

                TapArea {
                    objectName: "termsAgreeTap"
                    anchors.fill: parent
                    ringRadius: parent.radius
                    onTapped: page.controller?.agreeAndContinue()
                }
            }

            LinkText {
                objectName: "termsBrowseLink"
                Layout.alignment: Qt.AlignHCenter
                Layout.bottomMargin: Ui.dp(4)
                text: "暂不同意，仅浏览"
                color: AppColor.themeSecondaryTextColor
                font.weight: Font.Normal
                onActivated: page.controller?.enterBrowseMode()
            }
        }
    }
}
