import QtQuick
import QtQuick.Controls
import Queyan.Design
import Queyan.Widgets
import Queyan.Domain.Morphology

// The morphology panel under a Ruzezon word: loading, failure with a retry,
// no data, or the analysis, whose tapped words go out as wordTap (the users
// open the word-query sheet with them).
Rectangle {
    id: root
    objectName: "declensionWidget"

    property string word
    signal wordTap(string word)
    readonly property bool dark: ThemeService.isDarkMode
    readonly property bool hasResult: panel.smartResult !== undefined && panel.smartResult !== null
                                      && panel.smartResult.primaryPos !== undefined

    implicitHeight: Math.max(Ui.dp(96), body.implicitHeight + Ui.dp(32))
    radius: Ui.dp(16)
    color: DesignTokens.tones.card
    opacity: !panel.loading && !panel.error && hasResult ? 0.95 : 1
    border.width: 1
    border.color: DesignTokens.tones.hairline

    DeclensionPanel {
        id: panel
        objectName: "declensionPanel"
        word: root.word
    }

    Item {
        id: body
        x: Ui.dp(16)
        y: Ui.dp(16)
        width: root.width - Ui.dp(32)
        implicitHeight: panel.loading ? loadingCard.implicitHeight
                      : panel.error ? errorCard.implicitHeight
                      : root.hasResult ? analysis.implicitHeight : empty.implicitHeight

        Column {
            id: loadingCard
            objectName: "declensionLoading"
            visible: panel.loading
            width: parent.width
            spacing: Ui.dp(8)
            LoadingAnimation {
                anchors.horizontalCenter: parent.horizontalCenter
                size: LoadingSize.Medium
            }
            Text {
                textFormat: Text.PlainText
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                text: "正在分析该词的形态学信息…"
                color: AppColor.themeSecondaryTextColor
                font.pixelSize: Ui.sp(13)
            }
        }

        Column {
            id: errorCard
            objectName: "declensionError"
            visible: !panel.loading && panel.error
            width: parent.width
            spacing: Ui.dp(6)
            MaterialIcon {
                anchors.horizontalCenter: parent.horizontalCenter
                name: "error"
                size: 32
                color: FixedColors.red56
            }
            Text {
                textFormat: Text.PlainText
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                text: "形态学分析失败"
                color: AppColor.themeTextColor
                font.pixelSize: Ui.sp(15)
                font.weight: Font.Medium
            }
            Text {
                textFormat: Text.PlainText
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                text: "请检查网络连接或稍后重试"
                color: AppColor.themeSecondaryTextColor
                font.pixelSize: Ui.sp(13)
            }
            Button {
                objectName: "declensionRetry"
                anchors.horizontalCenter: parent.horizontalCenter
                text: "重新分析"
                contentItem: Row {
                    spacing: Ui.dp(4)
                    MaterialIcon { name: "refresh"; size: 18; color: "white"; anchors.verticalCenter: parent.verticalCenter }
                    Text { textFormat: Text.PlainText; text: "重新分析"; color: "white"; font.pixelSize: Ui.sp(14); anchors.verticalCenter: parent.verticalCenter }
                }
                background: Rectangle { radius: Ui.dp(8); color: DesignTokens.primary }
                onClicked: panel.analyze()
            }
        }

        Text {
            textFormat: Text.PlainText
            id: empty
            objectName: "declensionEmpty"
            visible: !panel.loading && !panel.error && !root.hasResult
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            text: "暂无形态学数据"
            color: AppColor.themeSecondaryTextColor
            font.pixelSize: Ui.sp(14)
        }

        MorphologyAnalysisWidget {
            id: analysis
            objectName: "declensionAnalysis"
            visible: !panel.loading && !panel.error && root.hasResult
            width: parent.width
            smartResult: root.hasResult ? panel.smartResult : null
            rootAspectResult: panel.rootAspectResult
            onWordTap: word => root.wordTap(word)
        }
    }
}
