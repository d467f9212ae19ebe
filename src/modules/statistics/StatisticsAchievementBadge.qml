import QtQuick
import Queyan.Design
import Queyan.Widgets
import Queyan.Domain.Statistics
import Queyan.Statistics

// One achievement: its badge in its colours, the title with the unlocked
// or locked sign, the short figure at the right end and the description.
Rectangle {
    id: badge

    required property var achievement

    readonly property bool dark: ThemeService.isDarkMode
    readonly property color tone: achievement.color
    readonly property color lightTone: achievement.lightColor
    readonly property color readable: StatisticsViews.readableOn(tone, dark)

    implicitHeight: content.implicitHeight + Ui.dp(20)
    radius: Ui.dp(14)
    gradient: Gradient {
        orientation: Gradient.Horizontal
        GradientStop { position: 0; color: DesignTokens.withOpacity(badge.tone, badge.dark ? 0.22 : 0.14) }
        GradientStop { position: 1; color: DesignTokens.withOpacity(badge.lightTone, badge.dark ? 0.12 : 0.08) }
    }

    Row {
        id: content
        anchors.verticalCenter: parent.verticalCenter
        x: Ui.dp(10)
        width: parent.width - Ui.dp(20)
        spacing: Ui.dp(10)

        Rectangle {
            id: circle
            anchors.verticalCenter: parent.verticalCenter
            width: Ui.dp(36)
            height: width
            radius: width / 2
            gradient: Gradient {
                GradientStop { position: 0; color: badge.tone }
                GradientStop { position: 1; color: badge.lightTone }
            }
            MaterialIcon {
                objectName: "achievementIcon"
                anchors.centerIn: parent
                name: badge.achievement.iconGlyph
                size: 20
                color: "white"
            }
        }

        Column {
            anchors.verticalCenter: parent.verticalCenter
            width: parent.width - circle.width - parent.spacing
            spacing: Ui.dp(2)

            Item {
                width: parent.width
                height: Math.max(title.implicitHeight, valueText.implicitHeight)

                Text {
                    id: title
                    anchors.left: parent.left
                    anchors.verticalCenter: parent.verticalCenter
                    width: Math.min(implicitWidth, parent.width - sign.width - valueText.implicitWidth - Ui.dp(12))
                    text: badge.achievement.title
                    textFormat: Text.PlainText
                    color: DesignTokens.tones.text
                    font.pixelSize: Ui.sp(14)
                    font.bold: true
                    elide: Text.ElideRight
                }
                MaterialIcon {
                    id: sign
                    objectName: "achievementSign"
                    anchors.left: title.right
                    anchors.leftMargin: Ui.dp(4)
                    anchors.verticalCenter: parent.verticalCenter
                    name: badge.achievement.isUnlocked ? "verified" : "lock_outline"
                    size: 16
                    color: badge.achievement.isUnlocked ? badge.readable : DesignTokens.withOpacity(badge.readable, 0.7)
                }
                Text {
                    id: valueText
                    anchors.right: parent.right
                    anchors.verticalCenter: parent.verticalCenter
                    text: badge.achievement.valueText
                    textFormat: Text.PlainText
                    color: badge.readable
                    font.pixelSize: Ui.sp(14)
                    font.bold: true
                }
            }
            Text {
                width: parent.width
                text: badge.achievement.description
                textFormat: Text.PlainText
                // A darker grey than usual: the tint under it is not white.
                color: DesignTokens.tones.textMuted
                font.pixelSize: Ui.sp(12)
                wrapMode: Text.Wrap
                maximumLineCount: 2
                elide: Text.ElideRight
            }
        }
    }
}
