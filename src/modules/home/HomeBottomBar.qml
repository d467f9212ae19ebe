import QtQuick
import QtQuick.Controls
import Queyan.Design
import Queyan.Widgets

// The tab bar of narrow windows: a frosted panel with rounded top corners
// that fades and slides in once `shown` turns true.
Item {
    id: root

    property var tabs: []
    property int currentIndex: 0
    property bool shown: false
    property real bottomInset: 0
    // What the panel stands over, for its blur.
    property Item backdrop: null

    signal tabTapped(int index)

    height: Ui.dp(64) + bottomInset
    opacity: shown ? 1 : 0

    Behavior on opacity {
        NumberAnimation { duration: 100; easing.type: Easing.OutQuad }
    }

    // Slides by its margin rather than a transform, so the blur behind it follows.
    anchors.bottomMargin: shown ? 0 : -height * 0.15
    Behavior on anchors.bottomMargin {
        NumberAnimation { duration: 300; easing.type: Easing.OutCubic }
    }

    FrostedPanel {
        objectName: "homeBottomPanel"
        anchors.fill: parent
        radius: Ui.dp(32)
        topCornersOnly: true
        blur: 10
        backdrop: root.backdrop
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
                Keys.onReturnPressed: root.tabTapped(index)
                Keys.onEnterPressed: root.tabTapped(index)

                FocusRing {
                    anchors.margins: Ui.dp(4)
                    shown: item.visualFocus
                    cornerRadius: Ui.dp(12)
                }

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
                            textFormat: Text.PlainText
                            id: labelText
                            anchors.horizontalCenter: parent.horizontalCenter
                            text: item.modelData.label
                            font.pixelSize: Ui.sp(10)
                            font.weight: item.selected ? Font.DemiBold : Font.Medium
                            color: item.selected ? DesignTokens.themeColor : AppColor.themeSecondaryTextColor
                        }
                    }
                }
            }
        }
    }
}
