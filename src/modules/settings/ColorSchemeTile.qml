pragma ComponentBehavior: Bound
import QtQuick
import Queyan.Framework
import Queyan.Design
import Queyan.Widgets
import Queyan.Settings

// The colour scheme: one swatch per built-in scheme, then the custom one,
// which opens the custom colour sheet; the current scheme's name below.
SettingsCardWidget {
    id: tile

    readonly property string current: ThemeService.themeColorScheme
    readonly property var custom: ThemeService.customColorScheme
    // The stored custom primary, even while a built-in scheme is active.
    readonly property color customFill: custom && custom.length > 0 ? custom[0] : DesignTokens.primary

    objectName: "colorSchemeTile"

    Column {
        width: parent.width
        spacing: Ui.dp(12)

        SettingsRowHeader {
            width: parent.width
            icon: "palette"
            title: "主题配色"
        }
        Flow {
            objectName: "colorSchemeSwatches"
            width: parent.width
            spacing: Ui.dp(10)

            Repeater {
                model: ThemeService.colorSchemeNames

                SchemeSwatch {
                    required property string modelData
                    objectName: "colorSchemeSwatch-" + modelData
                    fill: ThemeService.getColorSchemePrimary(modelData)
                    marked: tile.current === modelData
                    name: AppearanceChoices.schemeDisplayName(modelData)
                    onTapped: AppearanceChoices.chooseScheme(modelData)
                }
            }
            SchemeSwatch {
                objectName: "colorSchemeSwatch-custom"
                fill: tile.customFill
                gradient: true
                marked: tile.current === "custom"
                name: "自定义"
                onTapped: Navigator.showBottomSheet(Qt.resolvedUrl("CustomColorPickerDialog.qml"), {},
                                                    { fitContent: true, ownBackground: true, heightFraction: 1 })
            }
        }
        Text {
            objectName: "colorSchemeCurrent"
            width: parent.width
            text: "当前：" + AppearanceChoices.schemeDisplayName(tile.current)
            textFormat: Text.PlainText
            color: AppColor.themeSecondaryTextColor
            font.pixelSize: Ui.sp(13)
        }
    }

    component SchemeSwatch: TapArea {
        id: swatch

        property color fill
        property bool marked
        property bool gradient: false
        property string name

        width: Ui.dp(40)
        height: Ui.dp(40)
        ringRadius: width / 2
        Accessible.name: name

        AppToolTip {
            visible: swatch.containsMouse
            text: swatch.name
        }
        BoxShadow {
            anchors.fill: parent
            anchors.margins: -margin
            visible: swatch.marked
            radius: width / 2
            blurRadius: Ui.dp(8)
            color: DesignTokens.withOpacity(swatch.fill, 0.6)
        }
        Rectangle {
            anchors.fill: parent
            radius: width / 2
            visible: !swatch.gradient
            color: swatch.fill
        }
        GradientCard {
            anchors.fill: parent
            radius: width / 2
            visible: swatch.gradient
            startColor: swatch.fill
            endColor: DesignTokens.withOpacity(swatch.fill, 0.55)
        }
        Rectangle {
            objectName: "colorSchemeBorder"
            anchors.fill: parent
            radius: width / 2
            visible: swatch.marked
            color: "transparent"
            border.width: Ui.dp(3)
            border.color: ThemeService.primaryColor
        }
        MaterialIcon {
            objectName: "colorSchemeMark"
            anchors.centerIn: parent
            visible: swatch.marked || swatch.gradient
            name: swatch.marked ? "check" : "palette"
            size: 20
            color: "white"
        }
    }
}
