pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Queyan.Framework
import Queyan.Base
import Queyan.Design
import Queyan.Widgets
import Queyan.Domain.Announcements

// "最新公告": the given announcements (AnnouncementData), each opening its
// detail page, and the action that lists them all.
CardFrame {
    id: root
    objectName: "announcementCard"

    // A list model of AnnouncementData (role modelData).
    property var announcements: null

    // The "全部" action.
    signal viewAllRequested()

    RowLayout {
        width: parent.width
        spacing: Ui.dp(10)

        MaterialIcon {
            name: "campaign"
            size: 22
            color: ThemeService.primaryColor
        }

        Text {
            Layout.fillWidth: true
            text: "最新公告"
            color: AppColor.themeTextColor
            font.pixelSize: Ui.sp(18)
            font.weight: Font.Bold
        }

        Item {
            objectName: "announcementViewAll"
            implicitWidth: viewAll.implicitWidth
            implicitHeight: viewAll.implicitHeight

            Row {
                id: viewAll
                spacing: Ui.dp(2)

                Text {
                    anchors.verticalCenter: parent.verticalCenter
                    text: "全部"
                    color: ThemeService.primaryColor
                    font.pixelSize: Ui.sp(14)
                    font.weight: Font.Medium
                }
                MaterialIcon {
                    anchors.verticalCenter: parent.verticalCenter
                    name: "chevron_right"
                    size: 18
                    color: ThemeService.primaryColor
                }
            }

            TapArea {
                anchors.fill: parent
                anchors.margins: -Ui.dp(4)
                ringRadius: Ui.dp(6)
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
            color: DesignTokens.withOpacity(ThemeService.primaryColor, root.dark ? 0.12 : 0.05)

            ColumnLayout {
                id: lines
                x: Ui.dp(12)
                y: Ui.dp(12)
                width: parent.width - Ui.dp(24)
                spacing: Ui.dp(6)

                RowLayout {
                    Layout.fillWidth: true
                    spacing: Ui.dp(8)

                    Text {
                        Layout.fillWidth: true
                        text: item.modelData.title
                        color: AppColor.themeTextColor
                        font.pixelSize: Ui.sp(15)
                        font.weight: Font.DemiBold
                        elide: Text.ElideRight
                    }
                    Text {
                        text: item.modelData.timeAgo
                        color: AppColor.themeSecondaryTextColor
                        font.pixelSize: Ui.sp(12)
                    }
                }

                Text {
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
            }

            TapArea {
                anchors.fill: parent
                ringRadius: item.radius
                onTapped: Navigator.toNamed(Routes.announcementDetailWithId(item.modelData.id))
            }
        }
    }
}
