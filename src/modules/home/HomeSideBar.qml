import QtQuick
import QtQuick.Controls
import Queyan.Design
import Queyan.Widgets

// The tab bar of wide windows: a frosted panel at the left with the logo and
// the five tabs; extended it shows the labels too. The panel is 240 or 88
// wide; its margin lies outside that width.
Item {
    id: root

    property var tabs: []
    property int currentIndex: 0
    property bool extended: false
    // What the panel stands over, for its blur.
    property Item backdrop: null
    readonly property real margin: Ui.dp(12)

    readonly property string logoAsset: "lib/assets/images/app_logo_4x.jpg"

    signal tabTapped(int index)

    width: Ui.dp(extended ? 240 : 88) + 2 * margin

    Behavior on width {
        NumberAnimation { duration: 300; easing.type: Easing.OutCubic }
    }

    FrostedPanel {
        id: panel
        objectName: "homeSidePanel"
        anchors.fill: parent
        anchors.margins: root.margin
        radius: Ui.dp(32)
        blur: 20
        backdrop: root.backdrop

        Column {
            anchors.horizontalCenter: parent.horizontalCenter
            anchors.top: parent.top
            anchors.topMargin: Ui.dp(32)
            spacing: 0

            Item {
                objectName: "homeSideLogo"
                anchors.horizontalCenter: parent.horizontalCenter
                width: Ui.dp(56)
                height: Ui.dp(56)

                RoundedImage {
                    id: logo
                    anchors.fill: parent
                    radius: Ui.dp(16)
                    source: AssetUrls.exists(root.logoAsset) ? AssetUrls.url(root.logoAsset) : ""
                }
                Rectangle {
                    anchors.fill: parent
                    visible: !logo.ready
                    radius: Ui.dp(16)
                    color: DesignTokens.primary

                    Text {
                        textFormat: Text.PlainText
                        anchors.centerIn: parent
                        text: "雀"
                        color: "white"
                        font.pixelSize: Ui.sp(26)
                        font.bold: true
                    }
                }
            }

            Item {
                width: 1
                height: Ui.dp(48)
            }

            Column {
                anchors.horizontalCenter: parent.horizontalCenter
                spacing: Ui.dp(16)

                Repeater {
                    model: root.tabs

                    delegate: AbstractButton {
                        id: item

                        required property var modelData
                        required property int index
                        readonly property bool selected: index === root.currentIndex

                        objectName: "homeSideItem" + index
                        width: Ui.dp(root.extended ? 200 : 56)
                        height: Ui.dp(56)
                        hoverEnabled: true
                        onClicked: root.tabTapped(index)
                        Keys.onReturnPressed: root.tabTapped(index)
                        Keys.onEnterPressed: root.tabTapped(index)

                        FocusRing {
                            shown: item.visualFocus
                            cornerRadius: Ui.dp(16)
                        }

                        AppToolTip {
                            visible: item.hovered
                            text: item.modelData.label
                            edge: Qt.RightEdge
                        }

                        Behavior on width {
                            NumberAnimation { duration: 300; easing.type: Easing.OutCubic }
                        }

                        background: Item {
                            BoxShadow {
                                id: shadow
                                anchors.fill: parent
                                anchors.margins: -shadow.margin
                                visible: item.selected
                                radius: Ui.dp(16)
                                blurRadius: Ui.dp(8)
                                offsetY: Ui.dp(2)
                                color: DesignTokens.withOpacity(DesignTokens.primary, 0.18)
                            }
                            Rectangle {
                                anchors.fill: parent
                                radius: Ui.dp(16)
                                color: item.selected ? DesignTokens.withOpacity(DesignTokens.primary, 0.14)
                                                     : item.hovered ? DesignTokens.withOpacity(DesignTokens.primary, 0.05)
                                                                    : "transparent"
                                border.width: item.selected ? 1 : 0
                                border.color: DesignTokens.withOpacity(DesignTokens.primary, 0.3)
                            }
                        }

                        contentItem: Item {
                            HomeTabIcon {
                                id: icon
                                x: root.extended ? Ui.dp(16) : (parent.width - width) / 2
                                anchors.verticalCenter: parent.verticalCenter
                                asset: item.modelData.icon
                                fallbackIcon: item.modelData.fallbackIcon
                                size: root.extended ? 24 : 28
                                opacity: item.selected ? 1 : 0.7
                                color: item.selected ? DesignTokens.themeColor : AppColor.themeTextColor
                            }
                            Text {
                                textFormat: Text.PlainText
                                objectName: "homeSideLabel"
                                anchors.left: icon.right
                                anchors.leftMargin: Ui.dp(16)
                                anchors.right: parent.right
                                anchors.verticalCenter: parent.verticalCenter
                                visible: root.extended
                                text: item.modelData.label
                                elide: Text.ElideRight
                                font.pixelSize: Ui.sp(15)
                                font.letterSpacing: 0.5
                                font.weight: item.selected ? Font.DemiBold : Font.Medium
                                color: item.selected ? DesignTokens.themeColor : AppColor.themeTextColor
                            }
                        }
                    }
                }
            }
        }
    }
}
