import QtQuick
import QtQuick.Layouts
import Queyan.Design
import Queyan.Widgets
import Queyan.Settings

// The text scale of the whole program, five steps with their percentages;
// a tap applies the step at once (again, when it is the current one).
SettingsCardWidget {
    id: tile

    readonly property int current: FontSizeService.currentScale

    objectName: "fontSizeTile"

    Column {
        width: parent.width
        spacing: Ui.dp(12)

        SettingsRowHeader {
            width: parent.width
            icon: "format_size"
            title: "字体大小"
            subtitle: StudySettingsTiles.currentScaleText(tile.current)
        }
        Flow {
            width: parent.width
            spacing: Ui.dp(8)

            Repeater {
                model: [FontSizeScale.ExtraSmall, FontSizeScale.Small, FontSizeScale.Standard, FontSizeScale.Large,
                    FontSizeScale.ExtraLarge]

                SettingsChoice {
                    required property int modelData
                    objectName: "fontSizeChoice-" + modelData
                    label: FontSizeService.labelOf(modelData)
                    detail: StudySettingsTiles.percentOf(modelData) + "%"
                    selected: tile.current === modelData
                    onTapped: FontSizeService.setFontSizeScale(modelData)
                }
            }
        }
        Rectangle {
            width: parent.width
            implicitHeight: note.implicitHeight + Ui.dp(16)
            radius: Ui.dp(10)
            color: DesignTokens.withOpacity(DesignTokens.primary, 0.08)

            RowLayout {
                id: note
                anchors { left: parent.left; right: parent.right; verticalCenter: parent.verticalCenter; margins: Ui.dp(10) }
                spacing: Ui.dp(8)

                MaterialIcon {
                    name: "info_outline"
                    size: 16
                    color: DesignTokens.iconOn(DesignTokens.primary, ThemeService.isDarkMode)
                }
                Text {
                    Layout.fillWidth: true
                    text: "调整字体大小后，应用内所有文本都会同步变化"
                    textFormat: Text.PlainText
                    color: AppColor.themeSecondaryTextColor
                    font.pixelSize: Ui.sp(12)
                    wrapMode: Text.Wrap
                }
            }
        }
    }
}
