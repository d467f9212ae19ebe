import QtQuick
import Queyan.Design
import Queyan.Widgets
import Queyan.Domain.Statistics
import Queyan.Statistics

// The reference forgetting curve, then the learner's words per memory
// stage. Hidden without stages.
GlassCard {
    id: card

    required property LearningStatisticsController controller
    readonly property var stages: controller.statistics.memoryCurve

    objectName: "statisticsMemoryCurveCard"
    // No list, no card.
    readonly property bool shows: stages.length > 0

    visible: shows
    padding: Ui.dp(20)
    horizontalMargin: Ui.dp(16)

    Column {
        width: parent.width
        spacing: Ui.dp(6)
        SectionTitle { title: "记忆曲线"; icon: "psychology" }
        Text {
            text: "艾宾浩斯记忆曲线分布"
            textFormat: Text.PlainText
            color: AppColor.themeSecondaryTextColor
            font.pixelSize: Ui.sp(12)
        }
    }

    StatisticsCurveChart {
        id: curve
        objectName: "statisticsCurveChart"
        width: parent.width
        height: width / 1.7
        primary: DesignTokens.primary
        secondary: DesignTokens.secondary
        gridColor: DesignTokens.themeBorderColor
        labelColor: AppColor.themeSecondaryTextColor
        labelPixelSize: Ui.sp(11)

        MouseArea {
            id: pointer
            readonly property int point: (containsMouse || pressed) ? curve.pointAt(mouseX) : -1
            anchors.fill: parent
            hoverEnabled: true
        }

        StatisticsPointTip {
            objectName: "statisticsCurveTip"
            readonly property point at: curve.pointPosition(Math.max(0, pointer.point))
            x: at.x
            y: at.y
            shown: pointer.point >= 0
            text: curve.pointText(pointer.point)
            bold: true
        }
    }

    Column {
        width: parent.width
        spacing: Ui.dp(12)
        Repeater {
            model: card.stages
            delegate: StatisticsShareRow {
                required property var modelData
                width: parent.width
                name: modelData.stageName
                nameLines: 2
                nameWidth: Ui.dp(64)
                wordCount: modelData.wordCount
                percentage: modelData.percentage
                tone: card.controller.memoryStageColor(modelData.stage)
            }
        }
    }
}
