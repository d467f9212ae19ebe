import QtQuick
import QtQuick.Controls
import Queyan.Design

// The tab bar of narrow windows: a translucent panel with rounded top
// corners that fades and slides in once `shown` turns true.
Item {
    id: root

    property var tabs: []
    property int currentIndex: 0
    property bool shown: false
    property real bottomInset: 0

    signal tabTapped(int index)

    height: Ui.dp(64) + bottomInset
    opacity: shown ? 1 : 0

    Behavior on opacity {
        NumberAnimation { duration: 100; easing.type: Easing.OutQuad }
    }

    transform: Translate {
        y: root.shown ? 0 : root.height * 0.15
        Behavior on y {
            NumberAnimation { duration: 300; easing.type: Easing.OutCubic }
        }
    }

    // Only the top corners are round: the lower ones fall outside the clip.
    Item {
        anchors.fill: parent
        clip: true

        Rectangle {
            width: parent.width
            height: parent.height + radius
            radius: Ui.dp(32)
            color: DesignTokens.withOpacity(AppColor.themeCardColor, 0.86)
            border.width: 1
            border.color: DesignTokens.withOpacity(AppColor.themeBorderColor, 0.4)
        }
    }

    Row {
        id: items
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        height: Ui.dp(64)

        Repeater {
            model: root.tabs

            delegate: AbstractButton {
                id: item

                required property var modelData
                required property int index
                readonly property bool selected: index === root.currentIndex

                objectName: "homeBottomItem" + index
                width: items.width / Math.max(1, root.tabs.length)
                height: items.height
                onClicked: root.tabTapped(index)

                background: null
                contentItem: Item {
                    Column {
                        anchors.centerIn: parent
                        spacing: Ui.dp(2)

                        HomeTabIcon {
                            anchors.horizontalCenter: parent.horizontalCenter
                            asset: item.modelData.icon
                            fallbackIcon: item.modelData.fallbackIcon
                            size: item.selected ? 32 : 28
                            opacity: item.selected ? 1 : 0.6
                            color: labelText.color

                            Behavior on size {
                                NumberAnimation { duration: 200 }
                            }
                        }
                        Text {
                            id: labelText
                            anchors.horizontalCenter: parent.horizontalCenter
                            text: item.modelData.label
                            font.pixelSize: Ui.dp(10)
                            font.weight: item.selected ? Font.DemiBold : Font.Medium
                            color: item.selected ? DesignTokens.themeColor : AppColor.themeSecondaryTextColor
                        }
                    }
                }
            }
        }
    }
}
