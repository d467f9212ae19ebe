import QtQuick
import QtQuick.Layouts
import Queyan.Framework
import Queyan.Design
import Queyan.Widgets
import Queyan.Domain.Announcements

// One announcement of the list; an unread one stands out with a stronger
// frame, a tint and the pill "未读". The mark is read when the card is built.
Item {
    id: card

    required property var modelData
    required property bool unread
    readonly property bool dark: ThemeService.isDarkMode
    readonly property color primary: ThemeService.primaryColor

    signal opened()

    objectName: "announcementListCard"
    implicitHeight: lines.implicitHeight + Ui.dp(32)
    // As tall as a card whose title and summary take their two lines each:
    // the list's rows are all this high, so no footer hangs out of its frame.
    readonly property real fullHeight: Ui.dp(32) + Ui.dp(36) + 4 * lines.spacing + 2 * titleLines.lineSpacing
                                       + 2 * summaryLines.lineSpacing + Ui.dp(16)
                                       + Math.max(Ui.dp(14), footerLines.lineSpacing + Ui.dp(6)) + Ui.dp(4)

    FontMetrics { id: titleLines; font.pixelSize: Ui.sp(16); font.weight: Font.Bold }
    FontMetrics { id: summaryLines; font.pixelSize: Ui.sp(13) }
    FontMetrics { id: footerLines; font.pixelSize: Ui.sp(12) }

    BoxShadow {
        anchors.fill: face
        anchors.margins: -margin
        radius: face.radius
        blurRadius: card.unread ? Ui.dp(16) : Ui.dp(8)
        offsetY: Ui.dp(3)
        color: card.unread ? DesignTokens.withOpacity(card.primary, card.dark ? 0.45 : 0.25)
                           : DesignTokens.withOpacity(FixedColors.black, card.dark ? 0.3 : 0.08)
    }
    Rectangle {
        id: face
        anchors.fill: parent
        radius: Ui.dp(16)
        color: AppColor.themeCardColor
        border.width: card.unread ? Ui.dp(2) : Ui.dp(1)
        border.color: card.unread ? card.primary : AppColor.themeBorderColor

        Rectangle {
            anchors.fill: parent
            anchors.margins: parent.border.width
            radius: parent.radius
            visible: card.unread
            color: DesignTokens.withOpacity(card.primary, card.dark ? 0.1 : 0.05)
        }
    }

    TapArea {
        objectName: "announcementListCardTap"
        anchors.fill: parent
        ringRadius: face.radius
        Accessible.role: Accessible.Button
        Accessible.name: (card.unread ? "未读公告：" : "公告：") + card.modelData.title
        onTapped: card.opened()
    }

    ColumnLayout {
        id: lines
        x: Ui.dp(16)
        y: Ui.dp(16)
        width: parent.width - Ui.dp(32)
        height: parent.height - Ui.dp(32)
        spacing: Ui.dp(10)

        RowLayout {
            Layout.fillWidth: true
            Rectangle {
                implicitWidth: Ui.dp(36)
                implicitHeight: Ui.dp(36)
                radius: Ui.dp(10)
                gradient: Gradient {
                    GradientStop { position: 0; color: card.unread ? card.primary : DesignTokens.withOpacity(card.primary, card.dark ? 0.22 : 0.12) }
                    GradientStop { position: 1; color: card.unread ? Qt.darker(card.primary, 1.25) : DesignTokens.withOpacity(card.primary, card.dark ? 0.22 : 0.12) }
                }
                MaterialIcon {
                    anchors.centerIn: parent
                    name: "campaign"
                    size: 20
                    color: card.unread ? "white" : (card.dark ? FixedColors.violet84 : card.primary)
                }
            }
            Item { Layout.fillWidth: true }
            Rectangle {
                objectName: "announcementUnreadPill"
                visible: card.unread
                implicitWidth: pill.implicitWidth + Ui.dp(16)
                implicitHeight: pill.implicitHeight + Ui.dp(6)
                radius: height / 2
                color: FixedColors.red47

                Row {
                    id: pill
                    anchors.centerIn: parent
                    spacing: Ui.dp(4)
                    Rectangle {
                        anchors.verticalCenter: parent.verticalCenter
                        width: Ui.dp(6)
                        height: width
                        radius: width / 2
                        color: "white"
                    }
                    Text {
                        textFormat: Text.PlainText
                        text: "未读"
                        color: "white"
                        font.pixelSize: Ui.sp(12)
                        font.weight: Font.Bold
                    }
                }
            }
        }
        Text {
            objectName: "announcementListTitle"
            Layout.fillWidth: true
            text: card.modelData.title
            textFormat: Text.PlainText
            color: AppColor.themeTextColor
            font.pixelSize: Ui.sp(16)
            font.weight: Font.Bold
            wrapMode: Text.Wrap
            maximumLineCount: 2
            elide: Text.ElideRight
        }
        Rectangle {
            objectName: "announcementListSummary"
            Layout.fillWidth: true
            visible: card.modelData.summary !== ""
            implicitHeight: summary.implicitHeight + Ui.dp(16)
            radius: Ui.dp(8)
            color: card.dark ? DesignTokens.tones.rowFill : DesignTokens.withOpacity(card.primary, 0.05)

            Text {
                id: summary
                x: Ui.dp(10)
                y: Ui.dp(8)
                width: parent.width - Ui.dp(20)
                text: card.modelData.summary
                textFormat: Text.PlainText
                color: AppColor.themeSecondaryTextColor
                font.pixelSize: Ui.sp(13)
                wrapMode: Text.Wrap
                maximumLineCount: 2
                elide: Text.ElideRight
            }
        }
        Item { Layout.fillHeight: true }
        RowLayout {
            Layout.fillWidth: true
            spacing: Ui.dp(4)
            MaterialIcon {
                name: "schedule"
                size: 14
                color: AppColor.themeSecondaryTextColor
            }
            Text {
                Layout.fillWidth: true
                text: card.modelData.createdAt
                textFormat: Text.PlainText
                color: AppColor.themeSecondaryTextColor
                font.pixelSize: Ui.sp(12)
                elide: Text.ElideRight
            }
            Rectangle {
                implicitWidth: view.implicitWidth + Ui.dp(16)
                implicitHeight: view.implicitHeight + Ui.dp(6)
                radius: height / 2
                color: DesignTokens.withOpacity(card.primary, card.dark ? 0.25 : 0.1)
                Row {
                    id: view
                    anchors.centerIn: parent
                    spacing: Ui.dp(2)
                    Text {
                        textFormat: Text.PlainText
                        text: "查看"
                        color: DesignTokens.tones.announcementText
                        font.pixelSize: Ui.sp(12)
                        font.weight: Font.Medium
                    }
                    MaterialIcon {
                        anchors.verticalCenter: parent.verticalCenter
                        name: "arrow_forward_ios"
                        size: 10
                        color: DesignTokens.tones.announcementText
                    }
                }
            }
        }
    }
}
