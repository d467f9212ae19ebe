import QtQuick
import QtQuick.Layouts
import Queyan.Design
import Queyan.Widgets

// What a feedback page shows before the first feedback: an emblem with a
// small badge, the title, two lines of text and three dots; the progress
// page adds a button that goes back to the help centre.
Rectangle {
    id: empty

    property string icon: "feedback"
    property string badge: "star"
    property bool showButton: false

    readonly property bool dark: ThemeService.isDarkMode

    signal buttonTapped()

    objectName: "feedbackEmptyState"
    implicitHeight: column.implicitHeight + 2 * Ui.dp(28)
    radius: Ui.dp(20)
    color: AppColor.themeCardColor
    border.width: Ui.dp(1)
    border.color: DesignTokens.getThemeBorderColor(dark)

    ColumnLayout {
        id: column
        anchors { left: parent.left; right: parent.right; verticalCenter: parent.verticalCenter; margins: Ui.dp(24) }
        spacing: Ui.dp(14)

        Item {
            Layout.alignment: Qt.AlignHCenter
            implicitWidth: Ui.dp(96)
            implicitHeight: Ui.dp(96)
            Rectangle {
                anchors.fill: parent
                radius: width / 2
                color: DesignTokens.withOpacity(DesignTokens.primary, empty.dark ? 0.22 : 0.1)
                MaterialIcon {
                    anchors.centerIn: parent
                    name: empty.icon
                    size: 44
                    color: DesignTokens.iconOn(DesignTokens.primary, empty.dark)
                }
            }
            Rectangle {
                anchors { right: parent.right; top: parent.top }
                width: Ui.dp(30)
                height: width
                radius: width / 2
                color: FixedColors.amber78
                MaterialIcon { anchors.centerIn: parent; name: empty.badge; size: 16; color: FixedColors.red18 }
            }
        }
        Text {
            Layout.fillWidth: true
            text: "还没有反馈记录"
            textFormat: Text.PlainText
            horizontalAlignment: Text.AlignHCenter
            color: AppColor.themeTextColor
            font.pixelSize: Ui.sp(18)
            font.bold: true
        }
        Text {
            Layout.fillWidth: true
            text: "您的宝贵意见是我们改进的动力\n提交第一条反馈，让我们做得更好"
            textFormat: Text.PlainText
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            lineHeight: 1.4
            color: AppColor.themeSecondaryTextColor
            font.pixelSize: Ui.sp(14)
        }
        Row {
            Layout.alignment: Qt.AlignHCenter
            spacing: Ui.dp(8)
            Repeater {
                model: 3
                delegate: Rectangle {
                    required property int index
                    width: Ui.dp(8)
                    height: width
                    radius: width / 2
                    color: DesignTokens.withOpacity(DesignTokens.primary, 0.3 + 0.25 * index)
                }
            }
        }
        Rectangle {
            objectName: "feedbackEmptyButton"
            Layout.alignment: Qt.AlignHCenter
            visible: empty.showButton
            implicitWidth: buttonRow.implicitWidth + Ui.dp(40)
            implicitHeight: Ui.dp(44)
            radius: Ui.dp(22)
            color: DesignTokens.readable(DesignTokens.primary, "white", 4.5)

            Row {
                id: buttonRow
                anchors.centerIn: parent
                spacing: Ui.dp(6)
                MaterialIcon { anchors.verticalCenter: parent.verticalCenter; name: "add"; size: 18; color: "white" }
                Text {
                    anchors.verticalCenter: parent.verticalCenter
                    text: "提交反馈"
                    textFormat: Text.PlainText
                    color: "white"
                    font.pixelSize: Ui.sp(15)
                    font.weight: Font.DemiBold
                }
            }
            TapArea {
                anchors.fill: parent
                ringRadius: parent.radius
                Accessible.name: "提交反馈"
                onTapped: empty.buttonTapped()
            }
        }
    }
}
