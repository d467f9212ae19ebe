import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Queyan.Framework
import Queyan.Platform
import Queyan.Design
import Queyan.Widgets
import Queyan.Domain.Settings
import Queyan.Settings

// Every study, playback, reminder, appearance and account setting. Below 600
// two tabs, "常用设置" and "高级设置"; from 600 the six categories on the left
// and the chosen one's settings on the right. The layout is chosen as the
// page is built; the chosen tab or category is the controller's.
Page {
    id: page

    readonly property StudySettingsController controller: Registry.find("StudySettingsController")
    readonly property int selected: controller ? controller.selectedCategoryIndex : 0
    // Taken once: a window resized later keeps the layout it opened with.
    property bool large: ScreenUtils.isLargeScreen
    readonly property bool desktop: ScreenUtils.isDesktop
    readonly property bool dark: ThemeService.isDarkMode
    readonly property color primary: DesignTokens.primary

    function select(index) {
        if (controller)
            controller.selectedCategoryIndex = index
    }

    objectName: "studySettingsPage"
    background: null
    header: UnifiedAppBar { title: "学习设置" }
    Keys.forwardTo: [scroller]

    Component.onCompleted: large = ScreenUtils.isLargeScreen

    AppBackground {
        id: background
        anchors.fill: parent
    }

    Loader {
        id: layout
        objectName: page.large ? "studySettingsTabletLayout" : "studySettingsPhoneLayout"
        anchors.fill: parent
        sourceComponent: page.large ? tabletLayout : phoneLayout
    }
    KeyScroller {
        id: scroller
        flickable: layout.item ? layout.item.scroll : null
    }

    Component {
        id: phoneLayout

        Item {
            readonly property alias scroll: phoneScroll

            SettingsCardWidget {
                id: tabBar
                objectName: "studySettingsTabBar"
                anchors { left: parent.left; right: parent.right; top: parent.top; margins: Ui.dp(16); bottomMargin: 0 }
                backdrop: background
                padding: Ui.dp(4)

                Row {
                    width: parent.width
                    PhoneTab { index: 0; icon: "tune"; label: "常用设置" }
                    PhoneTab { index: 1; icon: "admin_panel_settings"; label: "高级设置" }
                }
            }
            Flickable {
                id: phoneScroll
                objectName: "studySettingsScroll"
                anchors { left: parent.left; right: parent.right; top: tabBar.bottom; bottom: parent.bottom }
                clip: true
                flickableDirection: Flickable.VerticalFlick
                boundsBehavior: Flickable.StopAtBounds
                contentWidth: width
                contentHeight: phoneList.height + Ui.dp(24)
                onMovementStarted: Qt.inputMethod.hide()
                ScrollBar.vertical: ScrollBar {}

                StudySettingsList {
                    id: phoneList
                    x: Ui.dp(16)
                    y: Ui.dp(4)
                    width: phoneScroll.width - Ui.dp(32)
                    backdrop: background
                    which: page.selected === 0 ? "basic" : "advanced"
                }
            }
        }
    }

    Component {
        id: tabletLayout

        Item {
            readonly property alias scroll: contentScroll
            readonly property real maxWidth: page.desktop ? Ui.dp(1280) : Ui.dp(1000)

            RowLayout {
                anchors { top: parent.top; bottom: parent.bottom; horizontalCenter: parent.horizontalCenter }
                width: Math.min(parent.width, parent.maxWidth)
                spacing: 0

                Flickable {
                    id: categoryScroll
                    objectName: "studySettingsCategories"
                    Layout.fillHeight: true
                    Layout.preferredWidth: page.desktop ? Ui.dp(300) : Ui.dp(260)
                    clip: true
                    boundsBehavior: Flickable.StopAtBounds
                    contentHeight: categories.height + Ui.dp(32)

                    Column {
                        id: categories
                        x: Ui.dp(16)
                        y: Ui.dp(16)
                        width: categoryScroll.width - Ui.dp(24)
                        spacing: Ui.dp(8)

                        Repeater {
                            model: page.controller ? page.controller.categories : []
                            CategoryItem {}
                        }
                    }
                }
                Flickable {
                    id: contentScroll
                    objectName: "studySettingsScroll"
                    Layout.fillWidth: true
                    Layout.fillHeight: true
                    clip: true
                    flickableDirection: Flickable.VerticalFlick
                    boundsBehavior: Flickable.StopAtBounds
                    contentWidth: width
                    contentHeight: categoryList.height + Ui.dp(32)
                    ScrollBar.vertical: ScrollBar {}

                    StudySettingsList {
                        id: categoryList
                        x: Ui.dp(8)
                        y: Ui.dp(16)
                        width: contentScroll.width - Ui.dp(24)
                        backdrop: background
                        which: String(page.selected)
                    }
                }
            }
        }
    }

    component PhoneTab: TapArea {
        id: tab

        required property int index
        property string icon
        property string label
        readonly property bool chosen: index === 0 ? page.selected === 0 : page.selected !== 0
        readonly property color ink: chosen ? "white" : AppColor.themeSecondaryTextColor

        objectName: "studySettingsTab-" + index
        width: parent.width / 2
        height: Ui.dp(44)
        ringRadius: Ui.dp(16)
        Accessible.name: label
        Accessible.role: Accessible.PageTab
        onTapped: page.select(index)

        GradientCard {
            anchors.fill: parent
            radius: Ui.dp(16)
            startColor: DesignTokens.readable(page.primary, "white", 4.5)
            endColor: DesignTokens.withOpacity(startColor, 0.85)
            opacity: tab.chosen ? 1 : 0
            Behavior on opacity {
                NumberAnimation { duration: 200; easing.type: Easing.OutCubic }
            }
        }
        Row {
            anchors.centerIn: parent
            spacing: Ui.dp(6)
            MaterialIcon {
                anchors.verticalCenter: parent.verticalCenter
                name: tab.icon
                size: 18
                color: tab.ink
            }
            Text {
                objectName: "studySettingsTabLabel"
                anchors.verticalCenter: parent.verticalCenter
                text: tab.label
                color: tab.ink
                font.bold: tab.chosen
                font.pixelSize: Ui.sp(15)
            }
        }
    }

    component CategoryItem: TapArea {
        id: item

        required property var modelData
        required property int index
        readonly property bool chosen: page.selected === index

        objectName: "studySettingsCategory-" + index
        width: parent ? parent.width : 0
        height: Math.max(Ui.dp(64), texts.implicitHeight + Ui.dp(20))
        ringRadius: Ui.dp(14)
        Accessible.name: modelData.title
        onTapped: page.select(index)

        Rectangle {
            anchors.fill: parent
            radius: Ui.dp(14)
            color: item.chosen ? DesignTokens.withOpacity(page.primary, 0.1)
                               : (item.containsMouse ? DesignTokens.withOpacity(AppColor.themeTextColor, 0.04) : "transparent")
            border.width: item.chosen ? 1 : 0
            border.color: DesignTokens.withOpacity(page.primary, 0.4)
        }
        Rectangle {
            id: iconBox
            anchors { left: parent.left; leftMargin: Ui.dp(12); verticalCenter: parent.verticalCenter }
            width: Ui.dp(40)
            height: Ui.dp(40)
            radius: Ui.dp(12)
            color: item.chosen ? DesignTokens.readable(page.primary, "white", 3) : DesignTokens.tones.choiceFill

            MaterialIcon {
                anchors.centerIn: parent
                name: item.modelData.icon
                size: 22
                color: item.chosen ? "white" : AppColor.themeSecondaryTextColor
            }
        }
        Column {
            id: texts
            anchors { left: iconBox.right; leftMargin: Ui.dp(12); right: parent.right; rightMargin: Ui.dp(8)
                      verticalCenter: parent.verticalCenter }
            spacing: Ui.dp(2)

            Text {
                objectName: "studySettingsCategoryTitle"
                width: parent.width
                text: item.modelData.title
                textFormat: Text.PlainText
                elide: Text.ElideRight
                color: item.chosen ? DesignTokens.primaryText : AppColor.themeTextColor
                font.bold: true
                font.pixelSize: Ui.sp(15)
            }
            Text {
                width: parent.width
                text: item.modelData.subtitle
                textFormat: Text.PlainText
                elide: Text.ElideRight
                color: AppColor.themeSecondaryTextColor
                font.pixelSize: Ui.sp(12)
            }
        }
    }
}
