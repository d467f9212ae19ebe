import QtQuick
import QtQuick.Controls
import Queyan.Design
import Queyan.Widgets
import Queyan.Domain.Morphology
import Queyan.Stress

// The error of the last query, or its results, each with its stressed word,
// play and copy buttons and the confidence rating; "播放全部" speaks them all.
Column {
    id: section

    property StressController controller
    property bool large: false
    readonly property bool dark: ThemeService.isDarkMode
    readonly property string error: controller ? controller.errorMessage : ""
    readonly property int count: controller ? controller.stressResults.count : 0
    readonly property bool playingAll: !!controller && controller.isPlayingAudio
                                       && controller.currentPlayingText.indexOf("所有重音结果") >= 0
    readonly property color stopColor: DesignTokens.tones.errorText
    readonly property color primary: dark ? Qt.lighter(DesignTokens.primary, 1.6) : DesignTokens.primary

    objectName: "stressResultsSection"
    spacing: Ui.dp(12)

    Rectangle {
        objectName: "stressErrorBox"
        visible: section.error !== ""
        width: parent.width
        height: errorRow.implicitHeight + Ui.dp(24)
        radius: Ui.dp(12)
        color: DesignTokens.withOpacity(FixedColors.red56, section.dark ? 0.18 : 0.08)
        border.width: 1
        border.color: DesignTokens.withOpacity(FixedColors.red56, 0.3)
        Row {
            id: errorRow
            x: Ui.dp(16)
            anchors.verticalCenter: parent.verticalCenter
            width: parent.width - Ui.dp(32)
            spacing: Ui.dp(10)
            MaterialIcon {
                name: "error_outline"
                size: 22
                color: section.stopColor
            }
            Text {
                objectName: "stressErrorText"
                width: parent.width - Ui.dp(32)
                text: section.error
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                color: section.stopColor
                font.pixelSize: Ui.sp(section.large ? 16 : 14)
            }
        }
    }

    CardFrame {
        objectName: "stressResultsCard"
        visible: section.error === "" && section.count > 0
        width: parent.width
        Item {
            width: parent.width
            height: Math.max(resultsHeading.implicitHeight, playAll.implicitHeight)
            Text {
                id: resultsHeading
                anchors.verticalCenter: parent.verticalCenter
                text: "查询结果"
                textFormat: Text.PlainText
                color: AppColor.themeTextColor
                font.pixelSize: Ui.sp(section.large ? 18 : 16)
                font.weight: Font.DemiBold
            }
            Item {
                id: playAll
                objectName: "stressPlayAll"
                readonly property color ink: section.playingAll ? section.stopColor : section.primary
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                implicitWidth: playAllRow.implicitWidth + Ui.dp(12)
                implicitHeight: playAllRow.implicitHeight + Ui.dp(12)
                width: implicitWidth
                height: implicitHeight
                Row {
                    id: playAllRow
                    anchors.centerIn: parent
                    spacing: Ui.dp(4)
                    MaterialIcon {
                        anchors.verticalCenter: parent.verticalCenter
                        name: section.playingAll ? "stop" : "volume_up"
                        size: 20
                        color: playAll.ink
                    }
                    Text {
                        objectName: "stressPlayAllText"
                        anchors.verticalCenter: parent.verticalCenter
                        text: section.playingAll ? "停止播放" : "播放全部"
                        textFormat: Text.PlainText
                        color: playAll.ink
                        font.pixelSize: Ui.sp(section.large ? 16 : 14)
                        font.weight: Font.DemiBold
                    }
                }
                TapArea {
                    anchors.fill: parent
                    ringRadius: Ui.dp(6)
                    onTapped: section.playingAll ? section.controller.stopAudio()
                                                 : section.controller.playAllStressResults()
                }
            }
        }
        Repeater {
            model: section.controller ? section.controller.stressResults : null
            Rectangle {
                id: item
                required property stressResult modelData
                required property int index
                readonly property bool playingThis: section.controller.isPlayingAudio
                                                    && section.controller.currentPlayingText.indexOf(modelData.stressedWord) >= 0
                objectName: "stressResult_" + index
                width: parent.width
                height: itemColumn.implicitHeight + Ui.dp(24)
                radius: Ui.dp(12)
                color: "transparent"
                border.width: 1
                border.color: DesignTokens.tones.resultOutline
                Column {
                    id: itemColumn
                    x: Ui.dp(14)
                    y: Ui.dp(12)
                    width: parent.width - Ui.dp(28)
                    spacing: Ui.dp(6)
                    Text {
                        width: parent.width
                        text: "原始: " + item.modelData.originalWord
                        textFormat: Text.PlainText
                        wrapMode: Text.Wrap
                        color: AppColor.themeSecondaryTextColor
                        font.pixelSize: Ui.sp(section.large ? 15 : 13)
                    }
                    Row {
                        width: parent.width
                        spacing: Ui.dp(8)
                        Text {
                            objectName: "stressResultWord"
                            anchors.verticalCenter: parent.verticalCenter
                            width: Math.min(implicitWidth, parent.width - Ui.dp(96))
                            text: "重音: " + item.modelData.stressedWord
                            textFormat: Text.PlainText
                            wrapMode: Text.Wrap
                            color: section.primary
                            font.pixelSize: Ui.sp(section.large ? 20 : 18)
                            font.weight: Font.DemiBold
                        }
                        StressIconButton {
                            objectName: "stressResultPlay"
                            anchors.verticalCenter: parent.verticalCenter
                            icon: item.playingThis ? "stop" : "volume_up"
                            color: item.playingThis ? section.stopColor : section.primary
                            onTapped: item.playingThis ? section.controller.stopAudio()
                                                       : section.controller.playStressWord(item.modelData.stressedWord)
                        }
                        StressIconButton {
                            objectName: "stressResultCopy"
                            anchors.verticalCenter: parent.verticalCenter
                            icon: "content_copy"
                            color: section.primary
                            tooltip: "复制重音文本"
                            onTapped: section.controller.copyStressedWord(item.modelData.stressedWord)
                        }
                    }
                    Text {
                        objectName: "stressResultRating"
                        text: "可信度: " + section.controller.ratingOf(item.modelData.confidence, item.modelData.hasStress)
                        textFormat: Text.PlainText
                        color: AppColor.themeTextColor
                        font.pixelSize: Ui.sp(section.large ? 15 : 13)
                    }
                }
            }
        }
    }
}
