pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Queyan.Framework
import Queyan.Design
import Queyan.Widgets
import Queyan.Handwriting

// The practice settings: three entries that only say they are not offered
// yet; the dialog stays open.
AppDialog {
    id: dialog

    readonly property HandwritingPracticeController controller: Registry.find("HandwritingPracticeController")

    objectName: "practiceSettingsDialog"
    title: "练习设置"
    icon: "settings"
    initialFocus: closeButton

    Repeater {
        model: [
            { icon: "font_download", title: "字体选择", subtitle: dialog.controller ? dialog.controller.practiceFont : "" },
            { icon: "palette", title: "画笔颜色", subtitle: "默认黑色" },
            { icon: "brush", title: "画笔粗细", subtitle: "默认粗细" }
        ]
        TapArea {
            id: entry
            required property var modelData
            required property int index
            objectName: "practiceSettingsEntry_" + index
            Layout.fillWidth: true
            implicitHeight: Ui.dp(56)
            ringRadius: Ui.dp(8)
            onTapped: if (dialog.controller) dialog.controller.explainSetting(index)
            Row {
                anchors.verticalCenter: parent.verticalCenter
                spacing: Ui.dp(16)
                MaterialIcon {
                    anchors.verticalCenter: parent.verticalCenter
                    name: entry.modelData.icon
                    size: 22
                    color: DesignTokens.primaryText
                }
                Column {
                    anchors.verticalCenter: parent.verticalCenter
                    Text {
                        text: entry.modelData.title
                        textFormat: Text.PlainText
                        color: DesignTokens.tones.text
                        font.pixelSize: Ui.sp(15)
                    }
                    Text {
                        text: entry.modelData.subtitle
                        textFormat: Text.PlainText
                        color: DesignTokens.tones.textMuted
                        font.pixelSize: Ui.sp(12)
                    }
                }
            }
        }
    }

    buttons: [
        DialogButton { id: closeButton; objectName: "practiceSettingsClose"; text: "关闭"; onTapped: Navigator.back() }
    ]
}
