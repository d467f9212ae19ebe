import QtQuick
import QtQuick.Layouts
import Queyan.Design
import Queyan.Widgets

// One question of the help centre: a glass card whose row opens and closes
// the answer beneath it. Every entry starts closed and opens by itself.
GlassCard {
    id: entry

    required property string question
    required property string answer
    property bool open: false

    readonly property bool dark: ThemeService.isDarkMode

    objectName: "helpFaqEntry"
    padding: 0
    spacing: 0

    Item {
        width: parent.width
        implicitHeight: header.implicitHeight + 2 * Ui.dp(14)

        RowLayout {
            id: header
            anchors { left: parent.left; right: parent.right; verticalCenter: parent.verticalCenter
                      leftMargin: Ui.dp(16); rightMargin: Ui.dp(16) }
            spacing: Ui.dp(12)

            Rectangle {
                Layout.alignment: Qt.AlignTop
                implicitWidth: Ui.dp(36)
                implicitHeight: Ui.dp(36)
                radius: Ui.dp(10)
                color: DesignTokens.withOpacity(DesignTokens.primary, entry.dark ? 0.22 : 0.12)
                MaterialIcon {
                    anchors.centerIn: parent
                    name: "help_outline"
                    size: 20
                    color: DesignTokens.iconOn(DesignTokens.primary, entry.dark)
                }
            }
            Text {
                objectName: "helpFaqQuestion"
                Layout.fillWidth: true
                Layout.alignment: Qt.AlignVCenter
                text: entry.question
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                color: AppColor.themeTextColor
                font.pixelSize: Ui.sp(15)
                font.weight: Font.DemiBold
            }
            MaterialIcon {
                Layout.alignment: Qt.AlignVCenter
                name: entry.open ? "expand_less" : "expand_more"
                size: 22
                color: AppColor.themeSecondaryTextColor
            }
        }

        TapArea {
            objectName: "helpFaqToggle"
            anchors.fill: parent
            ringRadius: Ui.dp(20)
            Accessible.name: entry.question
            onTapped: entry.open = !entry.open
        }
    }

    // Laid out only once it opens: most answers are never read.
    Loader {
        width: parent.width
        active: entry.open
        visible: entry.open
        sourceComponent: Item {
            implicitHeight: answerBox.height + Ui.dp(16)

            Rectangle {
                id: answerBox
                objectName: "helpFaqAnswer"
                x: Ui.dp(16)
                width: parent.width - 2 * Ui.dp(16)
                height: answerText.implicitHeight + 2 * Ui.dp(14)
                radius: Ui.dp(12)
                color: DesignTokens.withOpacity(DesignTokens.primary, entry.dark ? 0.14 : 0.06)

                Text {
                    id: answerText
                    anchors { fill: parent; margins: Ui.dp(14) }
                    text: entry.answer
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    lineHeight: 1.4
                    color: AppColor.themeTextColor
                    font.pixelSize: Ui.sp(14)
                }
            }
        }
    }
}
