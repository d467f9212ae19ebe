pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import QtQuick.Shapes
import Queyan.Framework
import Queyan.Platform
import Queyan.Design
import Queyan.Widgets
import Queyan.Domain.Learning

// The screen that closes a learning run: the trophy, the encouragement, the
// question count and the actions of the record (LearningCompletionData.create).
Item {
    id: root
    objectName: "learningCompletion"

    // The record from LearningCompletionData.create.
    property var completionData: ({})

    readonly property bool dark: ThemeService.isDarkMode
    readonly property bool review: completionData.isReviewMode === true
    readonly property int totalWords: completionData.totalWords || 0
    // Read once: the screen does not rebuild when the window changes class.
    property bool wide: false
    property real statsValue: 0
    property real slideValue: 0
    property real sparkleValue: 0
    property real trophyScale: 0

    function call(callback) {
        timeline.tapHaptics()
        if (typeof callback === "function")
            callback()
    }

    opacity: 0
    Component.onCompleted: wide = ScreenUtils.isTablet || ScreenUtils.isDesktop
    LearningCompletionTimeline {
        id: timeline
        onFadeStartedChanged: { fade.start(); trophyIn.start() }
        onSparkleStartedChanged: {
            if (Navigator.animated)
                sparkle.start()
            else
                root.sparkleValue = 0.6
        }
        onSlideStartedChanged: slideIn.start()
        onStatsStartedChanged: counting.start()
    }
    NumberAnimation { id: fade; target: root; property: "opacity"; to: 1; duration: Navigator.animated ? 600 : 0; easing.type: Easing.OutCubic }
    NumberAnimation { id: trophyIn; target: root; property: "trophyScale"; to: 1; duration: Navigator.animated ? 800 : 0; easing.type: Easing.OutBack; easing.overshoot: 1.2 }
    NumberAnimation { id: slideIn; target: root; property: "slideValue"; to: 1; duration: Navigator.animated ? 800 : 0; easing.type: Easing.OutCubic }
    NumberAnimation { id: counting; target: root; property: "statsValue"; to: 1; duration: Navigator.animated ? 1200 : 0; easing.type: Easing.OutCubic }
    NumberAnimation { id: sparkle; target: root; property: "sparkleValue"; from: 0; to: 1; duration: 4000; loops: Animation.Infinite }

    Rectangle {
        anchors.fill: parent
        gradient: Gradient {
            GradientStop { position: 0; color: DesignTokens.withOpacity(ThemeService.primaryColor, 0.05) }
            GradientStop { position: 0.5; color: DesignTokens.withOpacity(ThemeService.primaryColor, 0.02) }
            GradientStop { position: 1; color: "transparent" }
        }
    }

    Flickable {
        id: flick
        anchors.fill: parent
        boundsBehavior: Flickable.StopAtBounds
        contentHeight: Math.max(height, column.implicitHeight + 2 * column.vMargin)
        clip: true
        ScrollBar.vertical: ScrollBar {}

        ColumnLayout {
            id: column
            readonly property real hMargin: root.wide ? Ui.dp(48) : Ui.dp(20)
            readonly property real vMargin: root.wide ? Ui.dp(24) : Ui.dp(12)
            width: root.wide ? Math.min(flick.width - 2 * hMargin, Ui.dp(600)) : flick.width - 2 * hMargin
            x: (flick.width - width) / 2
            y: Math.max(vMargin, (flick.height - implicitHeight) / 2)
            spacing: Ui.dp(20)

            // The trophy, drawn at 75 % of its 280 square.
            Item {
                Layout.alignment: Qt.AlignHCenter
                implicitWidth: Ui.dp(210)
                implicitHeight: Ui.dp(210)

                CelebrationIconItem {
                    id: trophy
                    objectName: "celebrationIcon"
                    width: Ui.dp(280)
                    height: Ui.dp(280)
                    anchors.centerIn: parent
                    scale: 0.75
                    progress: root.sparkleValue
                    medalScale: root.trophyScale
                }
                MaterialIcon {
                    anchors.centerIn: parent
                    name: "emoji_events"
                    size: 60
                    color: "white"
                    scale: root.trophyScale
                }
            }

            Item {
                id: sliding
                Layout.fillWidth: true
                implicitHeight: slidingColumn.implicitHeight
                ColumnLayout {
                    id: slidingColumn
                    width: parent.width
                    y: (1 - root.slideValue) * 0.2 * height
                    spacing: Ui.dp(24)

                    Column {
                        id: titleSection
                        Layout.fillWidth: true
                        spacing: Ui.dp(12)

                        // The title with its gradient from primary to secondary.
                        Item {
                            anchors.horizontalCenter: parent.horizontalCenter
                            width: Math.min(titleMetrics.advanceWidth, titleSection.width)
                            height: titleMetrics.height
                            TextMetrics {
                                id: titleMetrics
                                text: root.completionData.title || ""
                                font.pixelSize: Ui.sp(28)
                                font.weight: Font.Black
                            }
                            Text {
                                textFormat: Text.PlainText
                                objectName: "completionTitle"
                                anchors.fill: parent
                                text: titleMetrics.text
                                font: titleMetrics.font
                                color: "transparent"
                            }
                            Shape {
                                anchors.fill: parent
                                ShapePath {
                                    strokeColor: "transparent"
                                    fillGradient: LinearGradient {
                                        x1: 0; y1: 0
                                        x2: titleMetrics.advanceWidth; y2: 0
                                        GradientStop { position: 0; color: DesignTokens.primary }
                                        GradientStop { position: 1; color: DesignTokens.secondary }
                                    }
                                    PathText {
                                        x: 0
                                        y: 0
                                        text: titleMetrics.text
                                        font: titleMetrics.font
                                    }
                                }
                            }
                        }

                        // The subtitle in a tinted pill between two sparkles.
                        Rectangle {
                            id: pillBox
                            readonly property real sides: Ui.dp(16 + 16 + 8) * 2
                            anchors.horizontalCenter: parent.horizontalCenter
                            width: Math.min(titleSection.width, subtitleMetrics.advanceWidth + sides + Ui.dp(2))
                            height: subtitle.implicitHeight + Ui.dp(20)
                            radius: Ui.dp(20)
                            color: DesignTokens.withOpacity(ThemeService.primaryColor, root.dark ? 0.2 : 0.1)
                            TextMetrics {
                                id: subtitleMetrics
                                text: subtitle.text
                                font: subtitle.font
                            }
                            MaterialIcon {
                                x: Ui.dp(16)
                                anchors.verticalCenter: parent.verticalCenter
                                name: "auto_awesome"; size: 16; color: FixedColors.amber78
                            }
                            Text {
                                textFormat: Text.PlainText
                                id: subtitle
                                objectName: "completionSubtitle"
                                x: pillBox.sides / 2
                                width: pillBox.width - pillBox.sides
                                anchors.verticalCenter: parent.verticalCenter
                                text: root.completionData.subtitle || ""
                                color: AppColor.themeTextColor
                                font.pixelSize: Ui.sp(14)
                                font.weight: Font.DemiBold
                                horizontalAlignment: Text.AlignHCenter
                                wrapMode: Text.Wrap
                                maximumLineCount: 3
                                elide: Text.ElideRight
                            }
                            MaterialIcon {
                                x: pillBox.width - Ui.dp(32)
                                anchors.verticalCenter: parent.verticalCenter
                                name: "auto_awesome"; size: 16; color: FixedColors.amber78
                            }
                        }
                    }

                    // The statistics card: one tile, the count climbing to the total.
                    Rectangle {
                        id: statsCard
                        Layout.fillWidth: true
                        implicitHeight: Ui.dp(96)
                        radius: Ui.dp(20)
                        color: DesignTokens.tones.card
                        opacity: 0.7 + 0.3 * root.statsValue
                        border.width: Ui.dp(1)
                        border.color: root.dark ? DesignTokens.tones.faintOutline : DesignTokens.withOpacity(ThemeService.primaryColor, 0.1)

                        RowLayout {
                            anchors.centerIn: parent
                            spacing: Ui.dp(14)
                            Rectangle {
                                implicitWidth: Ui.dp(48)
                                implicitHeight: Ui.dp(48)
                                radius: Ui.dp(14)
                                color: DesignTokens.withOpacity(ThemeService.primaryColor, 0.12)
                                MaterialIcon { anchors.centerIn: parent; name: "check_circle"; size: 26; color: ThemeService.primaryColor }
                            }
                            ColumnLayout {
                                spacing: Ui.dp(2)
                                Text {
                                    textFormat: Text.PlainText
                                    text: "总题目"
                                    color: AppColor.themeSecondaryTextColor
                                    font.pixelSize: Ui.sp(13)
                                }
                                Text {
                                    textFormat: Text.PlainText
                                    objectName: "completionCount"
                                    text: String(Math.floor(root.statsValue * root.totalWords))
                                    color: ThemeService.primaryColor
                                    font.pixelSize: Ui.sp(26)
                                    font.weight: Font.Bold
                                }
                            }
                        }
                    }

                    // The actions; they take taps while they fade in.
                    ColumnLayout {
                        Layout.fillWidth: true
                        spacing: Ui.dp(10)
                        opacity: root.statsValue
                        scale: 0.9 + 0.1 * root.statsValue

                        CompletionButton {
                            objectName: "finishButton"
                            filled: true
                            fill: ThemeService.primaryColor
                            buttonHeight: 56
                            leadingIcon: "emoji_events"
                            trailingIcon: "arrow_forward"
                            label: root.review ? "完成学习" : "先去复习"
                            onTapped: root.call(root.completionData.onFinish)
                        }
                        CompletionButton {
                            objectName: "shareButton"
                            visible: typeof root.completionData.onShare === "function"
                            filled: true
                            // Amber, deepened until its white label reads.
                            fill: DesignTokens.readable(FixedColors.amber78, "white", 4.5)
                            leadingIcon: "share"
                            label: "分享我的成绩"
                            onTapped: root.call(root.completionData.onShare)
                        }
                        CompletionButton {
                            objectName: "adjustTargetButton"
                            leadingIcon: "track_changes"
                            trailingIcon: "arrow_forward"
                            label: "去调整目标"
                            onTapped: root.call(root.completionData.onAdjustTarget)
                        }
                        CompletionButton {
                            objectName: "reviewAgainButton"
                            visible: root.review && typeof root.completionData.onReviewAgain === "function"
                            leadingIcon: "refresh"
                            trailingIcon: "arrow_forward"
                            label: "再次复习"
                            onTapped: root.call(root.completionData.onReviewAgain)
                        }
                        CompletionButton {
                            objectName: "learnAgainButton"
                            visible: !root.review && typeof root.completionData.onLearnAgain === "function"
                            leadingIcon: "refresh"
                            trailingIcon: "arrow_forward"
                            label: "再次学习"
                            onTapped: root.call(root.completionData.onLearnAgain)
                        }
                    }
                }
            }
        }
    }

    component CompletionButton: Rectangle {
        id: button
        property bool filled: false
        property color fill: ThemeService.primaryColor
        property real buttonHeight: 52
        property string leadingIcon
        property string trailingIcon
        property string label
        readonly property color ink: filled ? "white" : ThemeService.primaryColor
        signal tapped()

        Layout.fillWidth: true
        implicitHeight: Ui.dp(buttonHeight)
        radius: Ui.dp(16)
        color: filled ? fill : "transparent"
        border.width: filled ? 0 : Ui.dp(1.5)
        border.color: ThemeService.primaryColor

        RowLayout {
            anchors.centerIn: parent
            spacing: Ui.dp(8)
            MaterialIcon { name: button.leadingIcon; size: 20; color: button.ink }
            Text {
                textFormat: Text.PlainText
                objectName: button.objectName + "Label"
                text: button.label
                color: button.ink
                font.pixelSize: Ui.sp(16)
                font.weight: Font.DemiBold
            }
            MaterialIcon { visible: button.trailingIcon !== ""; name: button.trailingIcon; size: 18; color: button.ink }
        }
        TapArea {
            anchors.fill: parent
            ringRadius: button.radius
            onTapped: button.tapped()
        }
    }
}
