import QtQuick
import QtQuick.Layouts
import Queyan.Design
import Queyan.Widgets
import Queyan.FlashcardLearning

// The wide layout's side panel: the run's statistics, the gesture guide
// and the way into the hands-free loop (its settings dialog, where the loop
// starts and stops).
Flickable {
    id: sidebar

    required property FlashcardController controller
    readonly property bool looping: controller.loop.isBrainwashMode
    readonly property bool dark: ThemeService.isDarkMode

    signal settingsRequested()

    contentHeight: column.implicitHeight
    clip: true
    boundsBehavior: Flickable.StopAtBounds
    interactive: contentHeight > height

    component Panel: Rectangle {
        default property alias content: panelColumn.data
        Layout.fillWidth: true
        implicitHeight: panelColumn.implicitHeight + Ui.dp(32)
        radius: Ui.dp(16)
        color: DesignTokens.tones.card
        border.width: 1
        border.color: AppColor.themeBorderColor
        ColumnLayout {
            id: panelColumn
            anchors { left: parent.left; right: parent.right; top: parent.top; margins: Ui.dp(16) }
            spacing: Ui.dp(10)
        }
    }
    component PanelTitle: RowLayout {
        property string icon
        property string text
        property color iconColor: DesignTokens.primaryText
        spacing: Ui.dp(8)
        MaterialIcon { name: parent.icon; size: 20; color: parent.iconColor }
        Text {
            Layout.fillWidth: true
            text: parent.text
            textFormat: Text.PlainText
            color: AppColor.themeTextColor
            font.pixelSize: Ui.sp(15)
            font.bold: true
        }
    }
    component StatItem: RowLayout {
        property string label
        property int value
        property color tint
        readonly property color shown: DesignTokens.readable(tint, DesignTokens.tones.card, 4.5)
        Layout.fillWidth: true
        spacing: Ui.dp(8)
        Rectangle { implicitWidth: Ui.dp(8); implicitHeight: Ui.dp(8); radius: width / 2; color: parent.tint }
        Text {
            Layout.fillWidth: true
            text: parent.label
            textFormat: Text.PlainText
            color: AppColor.themeTextColor
            font.pixelSize: Ui.sp(14)
        }
        Text {
            objectName: parent.objectName + "Value"
            text: String(parent.value)
            textFormat: Text.PlainText
            color: parent.shown
            font.pixelSize: Ui.sp(16)
            font.bold: true
        }
    }
    component HintItem: RowLayout {
        property string icon
        property string label
        property string text
        Layout.fillWidth: true
        spacing: Ui.dp(8)
        MaterialIcon { Layout.alignment: Qt.AlignVCenter; name: parent.icon; size: 18; color: AppColor.themeSecondaryTextColor }
        Text {
            Layout.fillWidth: true
            text: parent.label + ": " + parent.text
            textFormat: Text.PlainText
            elide: Text.ElideRight
            color: AppColor.themeSecondaryTextColor
            font.pixelSize: Ui.sp(13)
        }
    }

    ColumnLayout {
        id: column
        width: sidebar.width
        spacing: Ui.dp(12)

        Panel {
            objectName: "sidebarStats"
            PanelTitle { icon: "insights"; text: "学习统计" }
            StatItem { objectName: "statMastered"; label: "已掌握"; value: sidebar.controller.masteredCount; tint: FixedColors.green57 }
            StatItem { objectName: "statUnmastered"; label: "未掌握"; value: sidebar.controller.unmasteredCount; tint: FixedColors.orange67 }
            StatItem {
                objectName: "statRemaining"
                label: "剩余"
                value: sidebar.controller.cardCount - sidebar.controller.currentIndex
                tint: DesignTokens.primary
            }
        }
        Panel {
            objectName: "sidebarHints"
            PanelTitle { icon: "lightbulb"; text: "操作提示" }
            HintItem { icon: "arrow_back"; label: "向左滑动"; text: "未掌握" }
            HintItem { icon: "arrow_forward"; label: "向右滑动"; text: "已掌握" }
            HintItem { icon: "touch_app"; label: "点击卡片"; text: "翻转查看" }
        }
        Panel {
            objectName: "sidebarBrainwash"
            color: sidebar.looping ? DesignTokens.withOpacity(DesignTokens.primary, 0.1) : DesignTokens.tones.card
            border.color: sidebar.looping ? DesignTokens.primary : AppColor.themeBorderColor
            PanelTitle {
                icon: sidebar.looping ? "psychology" : "psychology_alt"
                iconColor: sidebar.looping ? DesignTokens.primaryText : AppColor.themeSecondaryTextColor
                text: "单词洗脑"
            }
            Text {
                objectName: "sidebarLoopStatus"
                Layout.fillWidth: true
                text: FlashcardPage.loopStatus(sidebar.looping, sidebar.controller.loop.playbackSpeed)
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                color: AppColor.themeSecondaryTextColor
                font.pixelSize: Ui.sp(13)
            }
            TapArea {
                objectName: "sidebarLoopButton"
                Layout.fillWidth: true
                implicitHeight: Ui.dp(40)
                ringRadius: Ui.dp(10)
                onTapped: sidebar.settingsRequested()
                Rectangle {
                    anchors.fill: parent
                    radius: Ui.dp(10)
                    color: DesignTokens.primary
                }
                Row {
                    anchors.centerIn: parent
                    spacing: Ui.dp(6)
                    MaterialIcon {
                        anchors.verticalCenter: parent.verticalCenter
                        name: sidebar.looping ? "settings" : "play_arrow"
                        size: 18
                        color: "white"
                    }
                    Text {
                        anchors.verticalCenter: parent.verticalCenter
                        text: sidebar.looping ? "设置" : "开始"
                        textFormat: Text.PlainText
                        color: "white"
                        font.pixelSize: Ui.sp(14)
                        font.bold: true
                    }
                }
            }
        }
    }
}
