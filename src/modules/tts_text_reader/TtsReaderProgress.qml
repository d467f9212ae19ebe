import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Queyan.Design
import Queyan.Widgets
import Queyan.TtsTextReader

// The hint while idle; k / n, a bar and a line while reading.
CardFrame {
    id: progress

    property TtsTextReaderController controller
    readonly property bool reading: controller ? controller.isReading : false
    readonly property int current: controller ? controller.currentSegment : 0
    readonly property int total: controller ? controller.totalSegments : 0

    objectName: "ttsReaderProgress"

    RowLayout {
        visible: !progress.reading
        width: parent.width
        spacing: Ui.dp(8)
        MaterialIcon { name: "info_outline"; size: 18; color: AppColor.themeSecondaryTextColor }
        Label {
            textFormat: Text.PlainText
            objectName: "ttsProgressHint"
            Layout.fillWidth: true
            text: "支持中文与俄语，系统会自动分段朗读"
            color: AppColor.themeSecondaryTextColor
            wrapMode: Text.Wrap
        }
    }
    RowLayout {
        visible: progress.reading
        width: parent.width
        Label { textFormat: Text.PlainText; Layout.fillWidth: true; text: "朗读进度"; font.bold: true }
        Label {
            textFormat: Text.PlainText
            objectName: "ttsProgressCount"
            text: progress.current + " / " + progress.total
            color: DesignTokens.primaryText
            font.bold: true
        }
    }
    ProgressBar {
        objectName: "ttsProgressBar"
        visible: progress.reading
        width: parent.width
        from: 0
        to: 1
        value: progress.total > 0 ? progress.current / progress.total : 0
        Behavior on value { NumberAnimation { duration: 300 } }
    }
    Label {
        textFormat: Text.PlainText
        objectName: "ttsProgressLine"
        visible: progress.reading
        text: "正在朗读第 " + progress.current + " 段，共 " + progress.total + " 段"
        color: AppColor.themeSecondaryTextColor
    }
}
