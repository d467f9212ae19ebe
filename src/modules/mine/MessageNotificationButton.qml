import QtQuick
import Queyan.Design
import Queyan.Widgets
import Queyan.Mine

// The app bar's bell: a round button whose tint grows stronger while
// something is unread, with a red badge of the count ("99+" above 99).
Item {
    id: button

    property int count: 0

    signal tapped()

    readonly property bool hasUnread: count > 0
    readonly property string tooltip: MineViews.unreadTooltip(count)

    objectName: "messageNotificationButton"
    implicitWidth: Ui.dp(36) + Ui.dp(12)
    implicitHeight: Ui.dp(36)

    Rectangle {
        id: circle
        width: Ui.dp(36)
        height: width
        radius: width / 2
        color: DesignTokens.withOpacity(DesignTokens.primary, button.hasUnread ? 0.18 : 0.1)
        border.width: button.hasUnread ? 1.5 : 1
        border.color: DesignTokens.withOpacity(DesignTokens.primary, button.hasUnread ? 0.5 : 0.3)

        MaterialIcon {
            anchors.centerIn: parent
            name: "notifications"
            size: 20
            color: DesignTokens.primaryText
            opacity: button.hasUnread ? 1 : 0.7
        }

        Rectangle {
            objectName: "messageBadge"
            visible: button.hasUnread
            x: parent.width - width / 2 - Ui.dp(4)
            y: -Ui.dp(5)
            width: Math.max(height, badgeText.implicitWidth + Ui.dp(8))
            height: Ui.dp(18)
            radius: height / 2
            border.width: 1.5
            border.color: "white"
            gradient: Gradient {
                orientation: Gradient.Horizontal
                GradientStop { position: 0; color: FixedColors.red48 }
                GradientStop { position: 1; color: FixedColors.red44 }
            }
            Text {
                id: badgeText
                objectName: "messageBadgeText"
                anchors.centerIn: parent
                text: MineViews.unreadBadge(button.count)
                textFormat: Text.PlainText
                color: "white"
                font.pixelSize: Ui.dp(10)
                font.bold: true
            }
        }

        TapArea {
            id: tap
            objectName: "messageNotificationTap"
            anchors.fill: parent
            ringRadius: circle.radius
            Accessible.name: button.tooltip
            onTapped: button.tapped()
            onPressAndHold: longPressTip.restart()
        }
        Timer {
            id: longPressTip
            interval: 1500
        }
        AppToolTip {
            objectName: "messageNotificationTip"
            visible: tap.containsMouse || tap.activeFocus || longPressTip.running
            text: button.tooltip
        }
    }
}
