import QtQuick
import QtQuick.Layouts
import Queyan.Framework
import Queyan.Design
import Queyan.Widgets

// The card of the four learning modes: heading, the current mode's badge and
// one tab per mode; every tap, also on the selected tab, calls onModeChanged
// with the tab's mode.
Rectangle {
    id: tabs

    property int currentMode: 0
    // function(mode): the tapped tab's mode (its index in `modes`).
    property var onModeChanged: null
    // Names given to the first tabs, one per entry (the guide finds them by these).
    property var tabKeys: []
    readonly property var modes: [
        { label: "传统模式", icon: "book" },
        { label: "单词闪卡", icon: "style" },
        { label: "句子闪卡", icon: "format_quote" },
        { label: "渐进", icon: "trending_up" }
    ]
    readonly property bool dark: ThemeService.isDarkMode

    // The tabs in mode order, for the guide.
    property var tabItems: []

    implicitHeight: column.implicitHeight + Ui.dp(32)
    radius: Ui.dp(16)
    color: DesignTokens.withOpacity(DesignTokens.tones.card, dark ? 0.8 : 0.95)

    ColumnLayout {
        id: column
        anchors.fill: parent
        anchors.margins: Ui.dp(16)
        spacing: Ui.dp(16)

        RowLayout {
            Layout.fillWidth: true
            Layout.preferredHeight: Ui.dp(36)
            spacing: Ui.dp(8)

            MaterialIcon { name: "school"; size: 20; color: DesignTokens.primaryText }
            Text {
                textFormat: Text.PlainText
                Layout.fillWidth: true
                text: "学习模式"
                color: AppColor.themeTextColor
                font.pixelSize: Ui.sp(16)
                font.weight: Font.DemiBold
            }
            Rectangle {
                objectName: "currentModeBadge"
                implicitWidth: badge.implicitWidth + Ui.dp(20)
                implicitHeight: Ui.dp(26)
                radius: height / 2
                color: DesignTokens.withOpacity(DesignTokens.primary, 0.12)
                Text {
                    textFormat: Text.PlainText
                    id: badge
                    anchors.centerIn: parent
                    text: tabs.modes[tabs.currentMode] ? tabs.modes[tabs.currentMode].label : ""
                    color: DesignTokens.primaryText
                    font.pixelSize: Ui.sp(12)
                }
            }
        }

        RowLayout {
            Layout.fillWidth: true
            spacing: 0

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
                    readonly property int duration: Navigator.animated ? 200 : 0
                    readonly property color ink: selected ? "white" : AppColor.themeSecondaryTextColor

                    objectName: index < tabs.tabKeys.length && tabs.tabKeys[index] ? tabs.tabKeys[index] : "modeTab" + index
                    Layout.fillWidth: true
                    Layout.preferredWidth: 1
                    Layout.preferredHeight: Ui.dp(64)
                    Layout.leftMargin: Ui.dp(4)
                    Layout.rightMargin: Ui.dp(4)
                    radius: Ui.dp(12)
                    color: selected ? DesignTokens.primary : "transparent"
                    border.width: selected ? 0 : 1
                    border.color: DesignTokens.tones.separator
                    Behavior on color { ColorAnimation { duration: tab.duration } }

                    Column {
                        anchors.centerIn: parent
                        spacing: Ui.dp(6)
                        MaterialIcon {
                            anchors.horizontalCenter: parent.horizontalCenter
                            name: tab.modelData.icon
                            size: 24
                            scale: tab.selected ? 1.1 : 1
                            color: tab.ink
                            Behavior on scale { NumberAnimation { duration: tab.duration } }
                        }
                        Text {
                            textFormat: Text.PlainText
                            objectName: "modeTabLabel"
                            anchors.horizontalCenter: parent.horizontalCenter
                            text: tab.modelData.label
                            color: tab.ink
                            font.pixelSize: Ui.sp(11)
                            font.weight: tab.selected ? Font.DemiBold : Font.Medium
                            horizontalAlignment: Text.AlignHCenter
                        }
                    }
                    TapArea {
                        anchors.fill: parent
                        ringRadius: tab.radius
                        onTapped: {
                            if (typeof tabs.onModeChanged === "function")
                                tabs.onModeChanged(tab.index)
                        }
                    }
                }
            }
        }
    }
}
