import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Queyan.Framework
import Queyan.Design
import Queyan.Widgets
import Queyan.Domain.Statistics

// The dialog that announces one newly reached milestone. "稍后" closes it
// with nothing, "立即分享" with "share"; a tap outside does nothing.
Rectangle {
    id: dialog

    required property learningMilestone milestone

    readonly property bool dark: ThemeService.isDarkMode
    readonly property color tone: milestone.color
    readonly property color lightTone: milestone.lightColor

    function close(answer) {
        Navigator.back(answer)
    }

    objectName: "milestoneUnlockDialog"
    implicitWidth: Math.min(Ui.dp(400), Window.width > 0 ? Window.width - Ui.dp(48) : Ui.dp(400))
    implicitHeight: column.implicitHeight + Ui.dp(32) + strip.height
    radius: Ui.dp(24)
    gradient: Gradient {
        GradientStop { position: 0; color: DesignTokens.tones.celebrationTop }
        GradientStop { position: 1; color: DesignTokens.tones.celebrationBottom }
    }
    Component.onCompleted: later.forceActiveFocus()
    Keys.onEscapePressed: dialog.close(undefined)

    // Inset by the corner radius: an item's clip is square, the corners are not.
    Rectangle {
        id: strip
        anchors { left: parent.left; right: parent.right; top: parent.top; leftMargin: dialog.radius; rightMargin: dialog.radius }
        height: Ui.dp(5)
        radius: height / 2
        gradient: Gradient {
            orientation: Gradient.Horizontal
            GradientStop { position: 0; color: dialog.tone }
            GradientStop { position: 1; color: dialog.lightTone }
        }
    }

    ColumnLayout {
        id: column
        anchors { left: parent.left; right: parent.right; top: strip.bottom; margins: Ui.dp(24) }
        spacing: Ui.dp(12)

        Item {
            Layout.alignment: Qt.AlignHCenter
            implicitWidth: Ui.dp(96)
            implicitHeight: Ui.dp(96)
            Rectangle {
                anchors.centerIn: parent
                width: Ui.dp(96); height: width; radius: width / 2
                color: DesignTokens.withOpacity(dialog.tone, 0.25)
            }
            Rectangle {
                objectName: "milestoneBadge"
                anchors.centerIn: parent
                width: Ui.dp(80); height: width; radius: width / 2
                // The milestone's gradient, deep enough under its white icon.
                gradient: Gradient {
                    GradientStop { position: 0; color: DesignTokens.readable(dialog.lightTone, "white", 3) }
                    GradientStop { position: 1; color: DesignTokens.readable(dialog.tone, "white", 3) }
                }
                MaterialIcon {
                    anchors.centerIn: parent
                    name: dialog.milestone.iconGlyph
                    size: 40
                    color: "white"
                }
            }
        }

        Text {
            Layout.fillWidth: true
            text: "🎉 恭喜解锁！"
            textFormat: Text.PlainText
            horizontalAlignment: Text.AlignHCenter
            font.pixelSize: Ui.sp(16)
            font.weight: Font.DemiBold
            color: DesignTokens.tones.textBody
        }

        Text {
            id: title
            objectName: "milestoneTitle"
            Layout.fillWidth: true
            text: dialog.milestone.title
            textFormat: Text.PlainText
            horizontalAlignment: Text.AlignHCenter
            font.pixelSize: Ui.sp(28)
            font.weight: Font.Bold
            // Darkened on the light ground so that even the amber reads.
            color: dialog.dark ? dialog.tone : Qt.darker(dialog.tone, 1.8)
        }

        Text {
            objectName: "milestoneDescription"
            Layout.fillWidth: true
            text: dialog.milestone.description
            textFormat: Text.PlainText
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            font.pixelSize: Ui.sp(14)
            color: DesignTokens.tones.textMuted
        }

        RowLayout {
            Layout.fillWidth: true
            Layout.topMargin: Ui.dp(8)
            spacing: Ui.dp(12)

            Button {
                id: later
                objectName: "milestoneLater"
                Layout.fillWidth: true
                Layout.preferredWidth: 1
                text: "稍后"
                KeyNavigation.right: share
                KeyNavigation.tab: share
                Keys.onReturnPressed: clicked()
                Keys.onEnterPressed: clicked()
                onClicked: dialog.close(undefined)
                background: Rectangle {
                    radius: Ui.dp(14)
                    color: DesignTokens.tones.celebrationTrack
                    FocusRing { shown: later.activeFocus; cornerRadius: Ui.dp(14) }
                }
                contentItem: Text {
                    text: later.text
                    textFormat: Text.PlainText
                    horizontalAlignment: Text.AlignHCenter
                    verticalAlignment: Text.AlignVCenter
                    font.pixelSize: Ui.sp(15)
                    color: DesignTokens.tones.textBody
                }
            }
            Button {
                id: share
                objectName: "milestoneShare"
                Layout.fillWidth: true
                Layout.preferredWidth: 2
                text: "立即分享"
                KeyNavigation.left: later
                KeyNavigation.backtab: later
                Keys.onReturnPressed: clicked()
                Keys.onEnterPressed: clicked()
                onClicked: dialog.close("share")
                background: Rectangle {
                    radius: Ui.dp(14)
                    gradient: Gradient {
                        orientation: Gradient.Horizontal
                        GradientStop { position: 0; color: Qt.darker(dialog.tone, 2.0) }
                        GradientStop { position: 1; color: Qt.darker(dialog.tone, 2.2) }
                    }
                    FocusRing { shown: share.activeFocus; cornerRadius: Ui.dp(14) }
                }
                contentItem: Text {
                    text: share.text
                    textFormat: Text.PlainText
                    horizontalAlignment: Text.AlignHCenter
                    verticalAlignment: Text.AlignVCenter
                    font.pixelSize: Ui.sp(15)
                    font.weight: Font.DemiBold
                    color: "white"
                }
            }
        }
    }
}
