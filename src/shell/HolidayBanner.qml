import QtQuick
import Queyan.Framework
import Queyan.Design
import Queyan.Widgets
import Queyan.Shell

// Today's greeting at the top of the window, over the app bar's card rather
// than the page (a tap on it takes it away). It grows in with a small
// overshoot while it fades in, and goes when the card or its close button is
// tapped, or the button pressed from the keyboard (dismissed()), or when its
// time is up (HolidayBannerUtils).
Item {
    id: banner

    property string name
    property string greeting
    property string emoji
    property color baseColor: FixedColors.red64

    signal dismissed()

    objectName: "holidayBanner"
    anchors {
        left: parent ? parent.left : undefined
        right: parent ? parent.right : undefined
        top: parent ? parent.top : undefined
        leftMargin: 16
        rightMargin: 16
        topMargin: 10
    }
    height: row.implicitHeight + Ui.dp(32)
    transformOrigin: Item.Top
    scale: Navigator.animated ? 0.8 : 1
    opacity: Navigator.animated ? 0 : 1

    BoxShadow {
        id: shadow
        anchors.fill: card
        anchors.margins: -margin
        radius: card.radius
        blurRadius: Ui.dp(12)
        offsetY: Ui.dp(4)
        color: DesignTokens.withOpacity(banner.baseColor, 0.4)
    }

    GradientCard {
        id: card
        objectName: "holidayBannerCard"
        anchors.fill: parent
        radius: Ui.dp(16)
        startColor: DesignTokens.withOpacity(banner.baseColor, 0.95)
        endColor: DesignTokens.withOpacity(banner.baseColor, 0.8)

        TapHandler {
            onTapped: banner.dismissed()
        }

        Row {
            id: row
            anchors { left: parent.left; right: parent.right; verticalCenter: parent.verticalCenter; leftMargin: Ui.dp(16); rightMargin: Ui.dp(8) }
            spacing: Ui.dp(12)

            Rectangle {
                anchors.verticalCenter: parent.verticalCenter
                width: Ui.dp(44)
                height: width
                radius: width / 2
                color: DesignTokens.withOpacity("white", 0.25)

                Text {
                    anchors.centerIn: parent
                    text: banner.emoji
                    font.pixelSize: Ui.sp(22)
                    textFormat: Text.PlainText
                }
            }

            Column {
                anchors.verticalCenter: parent.verticalCenter
                width: row.width - Ui.dp(44) - close.width - 2 * row.spacing
                spacing: Ui.dp(4)

                Text {
                    objectName: "holidayBannerName"
                    width: parent.width
                    text: banner.name
                    color: "white"
                    font.bold: true
                    font.pixelSize: Ui.sp(17)
                    elide: Text.ElideRight
                    textFormat: Text.PlainText
                }
                Text {
                    objectName: "holidayBannerGreeting"
                    width: parent.width
                    text: banner.greeting
                    color: "white"
                    font.pixelSize: Ui.sp(14)
                    wrapMode: Text.Wrap
                    maximumLineCount: 2
                    elide: Text.ElideRight
                    textFormat: Text.PlainText
                }
            }

            TapArea {
                id: close
                objectName: "holidayBannerClose"
                anchors.verticalCenter: parent.verticalCenter
                width: Ui.dp(40)
                height: width
                ringRadius: width / 2
                Accessible.name: "关闭"
                onTapped: banner.dismissed()

                MaterialIcon {
                    anchors.centerIn: parent
                    name: "close"
                    size: 22
                    color: "white"
                }
            }
        }
    }

    ParallelAnimation {
        id: entrance
        NumberAnimation { target: banner; property: "scale"; from: 0.8; to: 1; duration: 600; easing.type: Easing.OutElastic }
        NumberAnimation { target: banner; property: "opacity"; from: 0; to: 1; duration: 600; easing.type: Easing.InOutQuad }
    }

    Component.onCompleted: if (Navigator.animated) entrance.start()
}
