import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Queyan.Design
import Queyan.Widgets

// The language row and the voice row; each opens its sheet.
TtsSettingsCard {
    id: selector

    property string languageLabel
    property string voiceLabel
    signal languageTapped()
    signal voiceTapped()

    objectName: "ttsLanguageVoiceSelector"
    icon: "language"
    title: "语言与发音"

    Repeater {
        model: [{name: "Language", icon: "public", title: "语言"},
                {name: "Voice", icon: "record_voice_over", title: "发音"}]

        Rectangle {
            id: row
            required property var modelData
            objectName: "ttsPicker" + modelData.name
            width: parent.width
            height: Ui.dp(56)
            radius: Ui.dp(10)
            color: DesignTokens.withOpacity(DesignTokens.primary, 0.05)

            RowLayout {
                anchors.fill: parent
                anchors.leftMargin: Ui.dp(10)
                anchors.rightMargin: Ui.dp(8)
                spacing: Ui.dp(10)
                Rectangle {
                    implicitWidth: Ui.dp(32); implicitHeight: Ui.dp(32); radius: Ui.dp(8)
                    color: DesignTokens.withOpacity(DesignTokens.primary, 0.12)
                    MaterialIcon { anchors.centerIn: parent; name: row.modelData.icon; size: 18; color: DesignTokens.primaryText }
                }
                ColumnLayout {
                    Layout.fillWidth: true
                    spacing: Ui.dp(2)
                    Text { textFormat: Text.PlainText; text: row.modelData.title; font.pixelSize: Ui.sp(12); color: AppColor.themeSecondaryTextColor }
                    Text {
                        textFormat: Text.PlainText
                        objectName: "ttsPickerValue" + row.modelData.name
                        Layout.fillWidth: true
                        text: row.modelData.name === "Language" ? selector.languageLabel : selector.voiceLabel
                        font.pixelSize: Ui.sp(14)
                        font.bold: true
                        elide: Text.ElideRight
                        color: AppColor.themeTextColor
                    }
                }
                MaterialIcon { name: "chevron_right"; size: 22; color: "grey" }
            }
            TapArea {
                anchors.fill: parent
                onTapped: row.modelData.name === "Language" ? selector.languageTapped() : selector.voiceTapped()
            }
        }
    }
}
