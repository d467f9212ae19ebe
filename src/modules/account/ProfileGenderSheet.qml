import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Queyan.Framework
import Queyan.Design
import Queyan.Widgets
import Queyan.Account

// The gender choice of the profile editor: a search field (empty at every
// opening) over the catalogue by category, two tiles a row. A tile sets the
// form's gender and closes the sheet; the server hears of it on save.
FocusScope {
    id: sheet

    readonly property ProfileEditController controller: Registry.find("ProfileEditController")
    readonly property bool dark: ThemeService.isDarkMode
    readonly property color primaryInk: DesignTokens.textOn(DesignTokens.primary, dark)
    readonly property color tileFill: DesignTokens.readable(DesignTokens.primary, "white", 4.5)
    readonly property var categories: controller ? controller.genderOptionsByCategory : []

    objectName: "profileGenderSheet"
    implicitWidth: Ui.dp(560)
    Component.onCompleted: search.forceActiveFocus()

    Rectangle {
        anchors.fill: parent
        radius: Ui.dp(20)
        color: AppColor.themeCardColor
        Rectangle {
            anchors { left: parent.left; right: parent.right; bottom: parent.bottom }
            height: Ui.dp(20)
            color: parent.color
        }
    }

    ColumnLayout {
        anchors { fill: parent; margins: Ui.dp(16); topMargin: Ui.dp(10) }
        spacing: Ui.dp(12)

        Rectangle {
            Layout.alignment: Qt.AlignHCenter
            implicitWidth: Ui.dp(36)
            implicitHeight: Ui.dp(4)
            radius: Ui.dp(2)
            color: DesignTokens.tones.genderHandle
        }
        RowLayout {
            Layout.fillWidth: true
            Text {
                textFormat: Text.PlainText
                Layout.fillWidth: true
                text: "选择性别"
                color: AppColor.themeTextColor
                font.pixelSize: Ui.sp(18)
                font.bold: true
            }
            TapArea {
                objectName: "profileGenderSheetClose"
                implicitWidth: Ui.dp(36)
                implicitHeight: Ui.dp(36)
                ringRadius: Ui.dp(18)
                onTapped: Navigator.back()
                MaterialIcon { anchors.centerIn: parent; name: "close"; size: 22; color: AppColor.themeSecondaryTextColor }
            }
        }
        Rectangle {
            Layout.fillWidth: true
            implicitHeight: Ui.dp(48)
            radius: Ui.dp(12)
            color: "transparent"
            border.width: search.activeFocus ? 2 : 1
            border.color: search.activeFocus ? DesignTokens.primary : AppColor.themeBorderColor
            RowLayout {
                anchors { fill: parent; leftMargin: Ui.dp(12); rightMargin: Ui.dp(8) }
                spacing: Ui.dp(8)
                MaterialIcon { name: "search"; size: 20; color: AppColor.themeSecondaryTextColor }
                TextField {
                    id: search
                    objectName: "profileGenderSearch"
                    Layout.fillWidth: true
                    placeholderText: "搜索性别..."
                    placeholderTextColor: AppColor.themeSecondaryTextColor
                    color: AppColor.themeTextColor
                    background: null
                    font.pixelSize: Ui.sp(15)
                    onTextEdited: sheet.controller.searchGenders(text)
                    Keys.onDownPressed: options.forceActiveFocus()
                }
            }
        }

        Item {
            Layout.fillWidth: true
            Layout.fillHeight: true

            LoadingAnimation {
                anchors.centerIn: parent
                visible: sheet.controller !== null && sheet.controller.isLoadingGenderOptions
                type: LoadingType.Circular
                size: LoadingSize.Medium
            }
            ColumnLayout {
                objectName: "profileGenderEmpty"
                anchors.centerIn: parent
                visible: sheet.controller !== null && !sheet.controller.isLoadingGenderOptions && sheet.categories.length === 0
                spacing: Ui.dp(8)
                MaterialIcon { Layout.alignment: Qt.AlignHCenter; name: "search_off"; size: 48; color: AppColor.themeSecondaryTextColor }
                Text { textFormat: Text.PlainText; text: "未找到相关选项"; color: AppColor.themeSecondaryTextColor; font.pixelSize: Ui.sp(14) }
            }
            Flickable {
                id: options
                anchors.fill: parent
                visible: sheet.controller !== null && !sheet.controller.isLoadingGenderOptions && sheet.categories.length > 0
                clip: true
                boundsBehavior: Flickable.StopAtBounds
                contentWidth: width
                contentHeight: sections.implicitHeight
                ScrollBar.vertical: ScrollBar {}

                Column {
                    id: sections
                    width: options.width
                    spacing: Ui.dp(16)
                    Repeater {
                        model: sheet.categories
                        delegate: Column {
                            id: section
                            required property var modelData
                            width: sections.width
                            spacing: Ui.dp(10)
                            Text {
                                textFormat: Text.PlainText
                                text: section.modelData.category
                                color: sheet.primaryInk
                                font.pixelSize: Ui.sp(15)
                                font.bold: true
                            }
                            Grid {
                                id: grid
                                readonly property real tileWidth: (width - columnSpacing) / 2
                                width: parent.width
                                columns: 2
                                columnSpacing: Ui.dp(12)
                                rowSpacing: Ui.dp(12)
                                Repeater {
                                    model: section.modelData.options
                                    delegate: TapArea {
                                        id: tile
                                        required property var modelData
                                        readonly property bool selected: sheet.controller !== null
                                                                         && sheet.controller.selectedGenderCode === modelData.code
                                        objectName: "profileGenderOption_" + modelData.code
                                        width: grid.tileWidth
                                        height: width / 2.8
                                        ringRadius: Ui.dp(12)
                                        onTapped: {
                                            sheet.controller.selectGenderByCode(modelData.code)
                                            Navigator.back()
                                        }
                                        Rectangle {
                                            anchors.fill: parent
                                            radius: Ui.dp(12)
                                            color: tile.selected ? sheet.tileFill : DesignTokens.withOpacity(DesignTokens.primary, 0.06)
                                            border.width: tile.selected ? 0 : 1
                                            border.color: DesignTokens.withOpacity(DesignTokens.primary, 0.25)
                                        }
                                        RowLayout {
                                            anchors { fill: parent; leftMargin: Ui.dp(12); rightMargin: Ui.dp(8) }
                                            spacing: Ui.dp(8)
                                            MaterialIcon {
                                                name: tile.modelData.materialIcon
                                                size: 20
                                                color: tile.selected ? "white" : sheet.primaryInk
                                            }
                                            Text {
                                                textFormat: Text.PlainText
                                                Layout.fillWidth: true
                                                text: tile.modelData.name
                                                elide: Text.ElideRight
                                                color: tile.selected ? "white" : AppColor.themeTextColor
                                                font.pixelSize: Ui.sp(14)
                                                font.bold: tile.selected
                                            }
                                        }
                                    }
                                }
                            }
                        }
                    }
                }
            }
        }
    }
}
