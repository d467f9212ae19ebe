pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Queyan.Framework
import Queyan.Base
import Queyan.Design
import Queyan.Widgets
import Queyan.Domain.Announcements

// "最新公告" on a frosted panel: the given announcements (AnnouncementData),
// each opening its detail page, and the chip that lists them all.
OptimizedFrostedGlass {
    id: root
    objectName: "announcementCard"

    // A list model of AnnouncementData (role modelData).
    property var announcements: null
    readonly property bool dark: ThemeService.isDarkMode

    // The "全部" action.
    signal viewAllRequested()

    borderRadius: Ui.dp(20)
    padding: Ui.dp(16)

    Column {
        width: parent.width
        spacing: Ui.dp(12)

        RowLayout {
            width: parent.width
            spacing: Ui.dp(10)

            Rectangle {
                objectName: "announcementBadge"
                implicitWidth: Ui.dp(36)
                implicitHeight: Ui.dp(36)
                radius: Ui.dp(10)
                color: DesignTokens.withOpacity(ThemeService.primaryColor, root.dark ? 0.22 : 0.12)

                MaterialIcon {
                    anchors.centerIn: parent
                    name: "campaign"
                    size: 22
                    color: ThemeService.primaryColor
                }
            }

            Text {
                textFormat: Text.PlainText
                Layout.fillWidth: true
                text: "最新公告"
                color: AppColor.themeTextColor
                font.pixelSize: Ui.sp(18)
                font.weight: Font.Bold
            }

            Rectangle {
                objectName: "announcementViewAll"
                implicitWidth: viewAll.implicitWidth + Ui.dp(20)
                implicitHeight: viewAll.implicitHeight + Ui.dp(8)
                radius: height / 2
                color: DesignTokens.withOpacity(ThemeService.primaryColor, root.dark ? 0.22 : 0.1)

                Row {
                    id: viewAll
                    anchors.centerIn: parent
                    spacing: Ui.dp(2)

                    Text {
                        textFormat: Text.PlainText
                        anchors.verticalCenter: parent.verticalCenter
                        text: "全部"
                        color: AppColor.themeTextColor
                        font.pixelSize: Ui.sp(13)
                        font.weight: Font.Medium
                    }
                    MaterialIcon {
                        anchors.verticalCenter: parent.verticalCenter
                        name: "arrow_forward_ios"
                        size: 12
                        color: AppColor.themeTextColor
                    }
                }

                TapArea {
                    anchors.fill: parent
                    ringRadius: parent.radius
                    Accessible.role: Accessible.Button
                    Accessible.name: "全部公告"
                    onTapped: root.viewAllRequested()
                }
            }
        }

        Repeater {
            model: root.announcements

            Rectangle {
                id: item
                objectName: "announcementItem"
                required property var modelData
                width: parent ? parent.width : 0
                implicitHeight: lines.implicitHeight + Ui.dp(24)
                radius: Ui.dp(12)
                color: DesignTokens.withOpacity(ThemeService.primaryColor, root.dark ? 0.12 : 0.06)

                // The dot in the primary colour with its faint glow.
                Rectangle {
                    objectName: "announcementDot"
                    x: Ui.dp(12)
                    y: Ui.dp(12) + (title.implicitHeight - height) / 2
                    width: Ui.dp(8)
                    height: width
                    radius: width / 2
                    color: ThemeService.primaryColor

                    BoxShadow {
                        z: -1
                        anchors.fill: parent
                        anchors.margins: -margin
                        radius: parent.radius
                        blurRadius: Ui.dp(6)
                        color: DesignTokens.withOpacity(ThemeService.primaryColor, 0.5)
                    }
                }

                ColumnLayout {
                    id: lines
                    x: Ui.dp(30)
                    y: Ui.dp(12)
                    width: parent.width - Ui.dp(42)
                    spacing: Ui.dp(6)

                    Text {
                        id: title
                        objectName: "announcementTitle"
                        Layout.fillWidth: true
                        text: item.modelData.title
                        color: AppColor.themeTextColor
                        font.pixelSize: Ui.sp(15)
                        font.weight: Font.Bold
                        textFormat: Text.PlainText
                        maximumLineCount: 1
                        elide: Text.ElideRight
                    }

                    Text {
                        objectName: "announcementSummary"
                        Layout.fillWidth: true
                        visible: text !== ""
                        text: item.modelData.summary
                        color: AppColor.themeSecondaryTextColor
                        font.pixelSize: Ui.sp(13)
                        textFormat: Text.PlainText
                        wrapMode: Text.Wrap
                        maximumLineCount: 2
                        elide: Text.ElideRight
                    }

                    Row {
                        objectName: "announcementTime"
                        spacing: Ui.dp(4)

                        MaterialIcon {
                            anchors.verticalCenter: parent.verticalCenter
                            name: "access_time"
                            size: 14
                            color: AppColor.themeSecondaryTextColor
                        }
                        Text {
                            textFormat: Text.PlainText
                            anchors.verticalCenter: parent.verticalCenter
                            text: item.modelData.timeAgo
                            color: AppColor.themeSecondaryTextColor
                            font.pixelSize: Ui.sp(12)
                        }
                    }
                }

                TapArea {
                    anchors.fill: parent
                    ringRadius: item.radius
                    Accessible.role: Accessible.Button
                    Accessible.name: item.modelData.title
                    onTapped: Navigator.toNamed(Routes.announcementDetailWithId(item.modelData.id))
                }
            }
        }
    }
}
