import QtQuick
import QtQuick.Layouts
import Queyan.Design
import Queyan.Widgets

// The top bar of a page in one of three styles: the floating card with a
// coloured back tile (Standard), the card with logo, product name and avatar
// (Home), or a flat toolbar (Simple). Colours follow the theme at once.
//
//   header: UnifiedAppBar { title: "单词本"; actions: [UnifiedAppBarButton { icon: "refresh" }] }
//
// The leading tile and the back arrow run onLeadingPressed when the page has
// a handler, and otherwise go back one page.
UnifiedAppBarBase {
    id: bar

    property string title
    property int style: AppBarStyle.Standard
    property bool hideBackButton: style === AppBarStyle.Home
    // Shown in the leading tile instead of the back arrow (Standard).
    property Item leading: null
    property list<Item> actions

    readonly property bool dark: ThemeService.isDarkMode

    implicitWidth: parent ? parent.width : Ui.dp(360)
    implicitHeight: style === AppBarStyle.Simple ? Ui.dp(56) : Ui.dp(80)

    Loader {
        anchors.fill: parent
        sourceComponent: bar.style === AppBarStyle.Simple ? simpleBar : cardBar
    }

    component ActionRow: Row {
        spacing: 0
        children: bar.actions
    }

    component TitleText: Text {
        text: bar.title
        textFormat: Text.PlainText
        color: DesignTokens.themeColor
        font.pixelSize: Ui.sp(16)
        font.weight: Font.DemiBold
        font.letterSpacing: Ui.sp(0.5)
        verticalAlignment: Text.AlignVCenter
    }

    // A 40 × 40 tile with its shadow; its content goes inside.
    component Tile: Item {
        id: tile

        default property alias content: face.data
        property color fill
        property real cornerRadius
        property color shadowColor
        property real shadowBlur

        property string tooltip
        // Hovered or reached by Tab: about to be pressed.
        readonly property bool engaged: tileTap.containsMouse || tileTap.activeFocus

        signal tapped()

        Layout.preferredWidth: Ui.dp(40)
        Layout.preferredHeight: Ui.dp(40)
        Layout.rightMargin: Ui.dp(12)

        BoxShadow {
            id: tileShadow
            anchors.fill: face
            anchors.margins: -margin
            radius: tile.cornerRadius
            blurRadius: tile.shadowBlur
            offsetY: Ui.dp(2)
            color: tile.shadowColor
        }

        Rectangle {
            id: face
            anchors.fill: parent
            radius: tile.cornerRadius
            color: tile.fill
        }

        TapArea {
            id: tileTap
            anchors.fill: parent
            ringRadius: tile.cornerRadius
            Accessible.name: tile.tooltip
            onTapped: tile.tapped()
        }
        AppToolTip {
            visible: tile.tooltip !== "" && tileTap.containsMouse
            text: tile.tooltip
        }
    }

    Component {
        id: cardBar

        Item {
            BoxShadow {
                anchors.fill: card
                anchors.margins: -margin
                radius: card.radius
                blurRadius: Ui.dp(8)
                offsetY: Ui.dp(2)
                color: DesignTokens.withOpacity(DesignTokens.tones.barShadow, bar.dark ? 0.3 : 0.2)
            }

            Rectangle {
                id: card
                objectName: "appBarCard"
                anchors.fill: parent
                anchors.leftMargin: Ui.dp(16)
                anchors.rightMargin: Ui.dp(16)
                anchors.topMargin: Ui.dp(8)
                anchors.bottomMargin: Ui.dp(8)
                radius: Ui.dp(16)
                color: DesignTokens.withOpacity(DesignTokens.tones.card, 0.95)
                border.width: Ui.dp(1.5)
                border.color: DesignTokens.tones.barEdge

                RowLayout {
                    anchors.fill: parent
                    anchors.leftMargin: Ui.dp(12)
                    anchors.rightMargin: Ui.dp(12)
                    spacing: 0

                    // A page's own badge in the tile still goes back: hovered or
                    // focused, the tile shows the back arrow it is.
                    Tile {
                        id: leadingTile
                        objectName: "appBarLeading"
                        tooltip: "返回"
                        visible: bar.style === AppBarStyle.Standard && (bar.leading !== null || !bar.hideBackButton)
                        fill: ThemeService.primaryColor
                        cornerRadius: Ui.dp(10)
                        shadowColor: DesignTokens.withOpacity(ThemeService.primaryColor, 0.5)
                        shadowBlur: Ui.dp(5)
                        onTapped: bar.activateLeading()

                        MaterialIcon {
                            objectName: "appBarBackArrow"
                            anchors.centerIn: parent
                            visible: bar.leading === null || leadingTile.engaged
                            name: "arrow_back"
                            size: 18
                            color: "white"
                        }

                        Item {
                            id: leadingHolder
                            anchors.fill: parent
                            visible: !leadingTile.engaged
                            readonly property Item placed: bar.leading
                            function place() {
                                if (!placed)
                                    return
                                placed.parent = leadingHolder
                                placed.anchors.centerIn = leadingHolder
                            }
                            onPlacedChanged: place()
                            Component.onCompleted: place()
                        }
                    }

                    Tile {
                        objectName: "appBarLogo"
                        visible: bar.style === AppBarStyle.Home
                        fill: logo.ready ? "transparent" : ThemeService.primaryColor
                        cornerRadius: Ui.dp(12)
                        shadowColor: DesignTokens.withOpacity("black", 0.1)
                        shadowBlur: Ui.dp(4)
                        onTapped: bar.logoTap()

                        RoundedImage {
                            id: logo
                            anchors.fill: parent
                            radius: Ui.dp(12)
                            source: AssetUrls.exists("lib/assets/images/app_logo_4x.jpg")
                                    ? AssetUrls.url("lib/assets/images/app_logo_4x.jpg") : ""
                        }

                        MaterialIcon {
                            anchors.centerIn: parent
                            visible: !logo.ready
                            name: "public"
                            size: 20
                            color: "white"
                        }
                    }

                    TitleText {
                        objectName: "appBarTitle"
                        Layout.fillWidth: true
                        Layout.fillHeight: true
                        elide: bar.style === AppBarStyle.Home ? Text.ElideNone : Text.ElideRight
                        maximumLineCount: bar.style === AppBarStyle.Home ? 2 : 1
                        wrapMode: bar.style === AppBarStyle.Home ? Text.Wrap : Text.NoWrap
                    }

                    ActionRow {
                        visible: bar.style === AppBarStyle.Standard
                        Layout.alignment: Qt.AlignVCenter
                    }

                    UserAvatar {
                        objectName: "appBarAvatar"
                        visible: bar.style === AppBarStyle.Home
                        Layout.preferredWidth: Ui.dp(40)
                        Layout.preferredHeight: Ui.dp(40)
                        TapArea {
                            objectName: "appBarAvatarTap"
                            anchors.fill: parent
                            ringRadius: width / 2
                            onTapped: bar.avatarTap()
                        }
                    }
                }
            }
        }
    }

    Component {
        id: simpleBar

        Rectangle {
            objectName: "appBarToolbar"
            color: DesignTokens.tones.card

            Item {
                id: back
                objectName: "appBarBack"
                visible: !bar.hideBackButton
                width: Ui.dp(56)
                height: parent.height

                MaterialIcon {
                    anchors.centerIn: parent
                    name: "arrow_back"
                    size: 24
                    color: DesignTokens.tones.textContrast
                }

                TapArea {
                    anchors.fill: parent
                    anchors.margins: Ui.dp(8)
                    ringRadius: width / 2
                    onTapped: bar.activateSimpleBack()
                }
            }

            Text {
                objectName: "appBarTitle"
                anchors.centerIn: parent
                width: Math.min(implicitWidth, parent.width - 2 * Math.max(back.width, simpleActions.width))
                text: bar.title
                textFormat: Text.PlainText
                color: DesignTokens.tones.textContrast
                font.pixelSize: Ui.sp(18)
                font.weight: Font.DemiBold
                elide: Text.ElideRight
                horizontalAlignment: Text.AlignHCenter
            }

            ActionRow {
                id: simpleActions
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
            }
        }
    }
}
