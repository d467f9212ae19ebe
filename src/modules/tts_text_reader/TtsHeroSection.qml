import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Queyan.Design
import Queyan.Widgets

// The header card: a round badge that glows while reading, the title and the line.
CardFrame {
    id: hero

    property bool reading: false
    property bool larger: false

    objectName: "ttsHeroSection"

    RowLayout {
        width: parent.width
        spacing: Ui.dp(16)

        Item {
            implicitWidth: Ui.dp(hero.larger ? 72 : 60)
            implicitHeight: implicitWidth
            Rectangle {
                id: glow
                anchors.centerIn: parent
                width: parent.width + (hero.reading ? Ui.dp(14) : 0)
                height: width
                radius: width / 2
                color: DesignTokens.withOpacity(DesignTokens.primary, hero.reading ? 0.25 : 0)
                Behavior on width { NumberAnimation { duration: 800 } }
                Behavior on color { ColorAnimation { duration: 800 } }
            }
            Rectangle {
                anchors.fill: parent
                radius: width / 2
                gradient: Gradient {
                    GradientStop { position: 0; color: DesignTokens.primary }
                    GradientStop { position: 1; color: DesignTokens.secondary }
                }
                MaterialIcon {
                    objectName: "ttsHeroIcon"
                    anchors.centerIn: parent
                    name: hero.reading ? "graphic_eq" : "volume_up"
                    size: hero.larger ? 36 : 30
                    color: "white"
                }
            }
        }
        ColumnLayout {
            Layout.fillWidth: true
            spacing: Ui.dp(4)
            Label {
                textFormat: Text.PlainText
                text: "智能语音朗读"
                font.bold: true
                font.pixelSize: Ui.sp(hero.larger ? 22 : 19)
            }
            Label {
                textFormat: Text.PlainText
                Layout.fillWidth: true
                text: "支持中俄双语 · 自动分段 · 高品质发音"
                color: AppColor.themeSecondaryTextColor
                font.pixelSize: Ui.sp(13)
                wrapMode: Text.Wrap
            }
        }
    }
}
