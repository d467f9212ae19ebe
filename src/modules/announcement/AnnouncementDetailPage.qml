import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Queyan.Framework
import Queyan.Design
import Queyan.Widgets
import Queyan.Announcement

// One announcement: its title card, its body and the customer-service card;
// in one column, or beside each other when the body has room (wider than
// 700 and than high).
Page {
    id: page

    readonly property AnnouncementDetailController controller: Registry.find("AnnouncementDetailController")
    readonly property bool loading: !controller || controller.isLoading
    readonly property bool wide: width > Ui.dp(700) && width > availableHeight
    readonly property bool dark: ThemeService.isDarkMode

    objectName: "announcementDetailPage"
    background: null
    header: UnifiedAppBar { title: "公告详情" }

    AppBackground { anchors.fill: parent }

    Rectangle {
        objectName: "announcementDetailLoading"
        anchors.centerIn: parent
        visible: page.loading
        width: loadingMark.implicitWidth + Ui.dp(48)
        height: loadingMark.implicitHeight + Ui.dp(48)
        radius: Ui.dp(20)
        color: AppColor.themeCardColor

        LoadingAnimation {
            id: loadingMark
            anchors.centerIn: parent
            type: LoadingType.Gif
            size: LoadingSize.Large
            text: "正在加载公告内容..."
        }
    }

    Loader {
        anchors.fill: parent
        active: !page.loading
        sourceComponent: page.wide ? wideLayout : narrowLayout
    }

    Component {
        id: narrowLayout
        Flickable {
            id: column
            objectName: "announcementNarrow"
            contentHeight: cards.height + Ui.dp(32)
            boundsBehavior: Flickable.StopAtBounds
            clip: true
            ScrollBar.vertical: ScrollBar {}

            ColumnLayout {
                id: cards
                x: Math.max(Ui.dp(16), (column.width - width) / 2)
                y: Ui.dp(16)
                width: Math.min(column.width - Ui.dp(32), Ui.dp(720))
                spacing: Ui.dp(16)

                TitleCard { Layout.fillWidth: true }
                BodyCard { Layout.fillWidth: true }
                CustomerServiceCard { Layout.fillWidth: true }
            }
        }
    }

    Component {
        id: wideLayout
        RowLayout {
            objectName: "announcementWide"
            spacing: 0

            Flickable {
                id: side
                Layout.preferredWidth: Ui.dp(320)
                Layout.fillHeight: true
                contentHeight: sideCards.height + Ui.dp(32)
                boundsBehavior: Flickable.StopAtBounds
                clip: true

                ColumnLayout {
                    id: sideCards
                    x: Ui.dp(16)
                    y: Ui.dp(16)
                    width: side.width - Ui.dp(32)
                    spacing: Ui.dp(16)

                    TitleCard { Layout.fillWidth: true }
                    CustomerServiceCard { Layout.fillWidth: true }
                }
            }
            Rectangle {
                Layout.preferredWidth: 1
                Layout.fillHeight: true
                Layout.topMargin: Ui.dp(16)
                Layout.bottomMargin: Ui.dp(16)
                color: DesignTokens.tones.rule
            }
            Flickable {
                id: main
                Layout.fillWidth: true
                Layout.fillHeight: true
                contentHeight: mainCard.height + Ui.dp(32)
                boundsBehavior: Flickable.StopAtBounds
                clip: true
                ScrollBar.vertical: ScrollBar {}

                BodyCard {
                    id: mainCard
                    x: Ui.dp(16)
                    y: Ui.dp(16)
                    width: main.width - Ui.dp(32)
                }
            }
        }
    }

    component TitleCard: CardFrame {
        objectName: "announcementTitleCard"

        RowLayout {
            width: parent.width
            spacing: Ui.dp(8)

            Rectangle {
                implicitWidth: label.implicitWidth + Ui.dp(16)
                implicitHeight: label.implicitHeight + Ui.dp(6)
                radius: height / 2
                color: DesignTokens.withOpacity(ThemeService.primaryColor, page.dark ? 0.25 : 0.12)

                Text {
                    textFormat: Text.PlainText
                    id: label
                    anchors.centerIn: parent
                    text: "公告"
                    color: DesignTokens.tones.announcementText
                    font.pixelSize: Ui.sp(12)
                    font.weight: Font.DemiBold
                }
            }
            Item { Layout.fillWidth: true }
            MaterialIcon {
                visible: time.text !== ""
                name: "schedule"
                size: 14
                color: AppColor.themeSecondaryTextColor
            }
            Text {
                textFormat: Text.PlainText
                id: time
                objectName: "announcementTime"
                text: page.controller ? page.controller.timeText : ""
                color: AppColor.themeSecondaryTextColor
                font.pixelSize: Ui.sp(13)
            }
        }
        Text {
            objectName: "announcementTitle"
            width: parent.width
            text: page.controller ? page.controller.title : "公告"
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            color: AppColor.themeTextColor
            font.pixelSize: Ui.sp(22)
            font.weight: Font.ExtraBold
        }
    }

    component BodyCard: CardFrame {
        objectName: "announcementBodyCard"

        AnnouncementBodyView {
            width: parent.width
            controller: page.controller
        }
    }

    component CustomerServiceCard: CardFrame {
        objectName: "announcementCustomerService"
        tappable: true
        onTapped: page.controller.openCustomerService()
        Accessible.name: "联系客服"

        RowLayout {
            width: parent.width
            spacing: Ui.dp(12)

            Rectangle {
                implicitWidth: Ui.dp(44)
                implicitHeight: Ui.dp(44)
                radius: Ui.dp(12)
                color: FixedColors.emerald52

                MaterialIcon {
                    anchors.centerIn: parent
                    name: "headset_mic"
                    size: 24
                    color: "white"
                }
            }
            ColumnLayout {
                Layout.fillWidth: true
                spacing: Ui.dp(2)

                Text {
                    textFormat: Text.PlainText
                    text: "联系客服"
                    color: AppColor.themeTextColor
                    font.pixelSize: Ui.sp(16)
                    font.weight: Font.Bold
                }
                Text {
                    textFormat: Text.PlainText
                    Layout.fillWidth: true
                    text: "联系我们的客服团队"
                    color: AppColor.themeSecondaryTextColor
                    font.pixelSize: Ui.sp(13)
                    elide: Text.ElideRight
                }
            }
            MaterialIcon {
                name: "arrow_forward_ios"
                size: 16
                color: AppColor.themeSecondaryTextColor
            }
        }
    }
}
