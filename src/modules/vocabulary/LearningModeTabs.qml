import QtQuick
import QtQuick.Layouts
import Queyan.Framework
import Queyan.Design
import Queyan.Widgets

// The card of the four learning modes: heading, the current mode's badge and
// one tab per mode; a tap asks for the mode by its index.
Rectangle {
    id: tabs

    property int currentMode: 0
    readonly property var modes: [
        { label: "传统模式", icon: "book" },
        { label: "单词闪卡", icon: "style" },
        { label: "句子闪卡", icon: "format_quote" },
        { label: "渐进", icon: "trending_up" }
    ]
    readonly property bool dark: ThemeService.isDarkMode

    signal modeTapped(int index)

    // The tabs in mode order, for the guide.
    property var tabItems: []

    implicitHeight: column.implicitHeight + Ui.dp(32)
    radius: Ui.dp(16)
    color: dark ? DesignTokens.withOpacity("#2A2A3E", 0.95) : DesignTokens.withOpacity("white", 0.95)
    border.width: 1
    border.color: dark ? DesignTokens.withOpacity("white", 0.1) : DesignTokens.withOpacity(DesignTokens.primary, 0.12)

    ColumnLayout {
        id: column
        anchors.fill: parent
        anchors.margins: Ui.dp(16)
        spacing: Ui.dp(12)

        RowLayout {
            Layout.fillWidth: true
            Layout.preferredHeight: Ui.dp(36)
            spacing: Ui.dp(8)

            MaterialIcon { name: "school"; size: 20; color: DesignTokens.primary }
            Text {
                Layout.fillWidth: true
                text: "学习模式"
                color: AppColor.themeTextColor
                font.pixelSize: Ui.sp(16)
                font.bold: true
            }
            Rectangle {
                objectName: "currentModeBadge"
                implicitWidth: badge.implicitWidth + Ui.dp(20)
                implicitHeight: Ui.dp(26)
                radius: height / 2
                color: DesignTokens.withOpacity(DesignTokens.primary, 0.12)
                Text {
                    id: badge
                    anchors.centerIn: parent
                    text: tabs.modes[tabs.currentMode] ? tabs.modes[tabs.currentMode].label : ""
                    color: DesignTokens.primary
                    font.pixelSize: Ui.sp(12)
                    font.bold: true
                }
            }
        }

        RowLayout {
            Layout.fillWidth: true
            spacing: Ui.dp(8)

            Repeater {
                id: tabRepeater
                model: tabs.modes
                onItemAdded: (index, item) => {
                    const items = tabs.tabItems.slice()
                    items[index] = item
                    tabs.tabItems = items
                }

                delegate: Rectangle {
                    id: tab
                    required property var modelData
                    required property int index
                    readonly property bool selected: index === tabs.currentMode

                    objectName: "modeTab" + index
                    Layout.fillWidth: true
                    Layout.preferredWidth: 1
                    Layout.preferredHeight: Ui.dp(64)
                    radius: Ui.dp(12)
                    color: selected ? DesignTokens.primary
                                    : (tabs.dark ? DesignTokens.withOpacity("white", 0.06) : "#F3F4F8")

                    Column {
                        anchors.centerIn: parent
                        spacing: Ui.dp(4)
                        MaterialIcon {
                            anchors.horizontalCenter: parent.horizontalCenter
                            name: tab.modelData.icon
                            size: 22
                            scale: tab.selected ? 1.15 : 1
                            color: tab.selected ? "white" : AppColor.themeSecondaryTextColor
                            Behavior on scale { NumberAnimation { duration: Navigator.animated ? 200 : 0 } }
                        }
                        Text {
                            anchors.horizontalCenter: parent.horizontalCenter
                            text: tab.modelData.label
                            color: tab.selected ? "white" : AppColor.themeTextColor
                            font.pixelSize: Ui.sp(12)
                            font.bold: tab.selected
                        }
                    }
                    TapArea {
                        anchors.fill: parent
                        ringRadius: tab.radius
                        onTapped: tabs.modeTapped(tab.index)
                    }
                }
            }
        }
    }
}
