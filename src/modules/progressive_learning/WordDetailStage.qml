import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Queyan.Framework
import Queyan.Design
import Queyan.Widgets
import Queyan.Domain.Learning
import Queyan.Domain.Settings
import Queyan.ProgressiveLearning

// The preview stage: the current word's full card and the three ratings,
// in two panes on a wide landscape view, else one card with the row below.
Item {
    id: stage

    required property ProgressiveLearningController controller

    // A progressiveWordView, or null.
    readonly property var word: controller.word
    readonly property bool twoPanes: ProgressivePage.twoPanes(width, Window.width, Window.height)
    readonly property var settings: StudySettings.controller()
    // No settings: the meaning shows and the declension is on.
    readonly property bool translationHidden: settings !== null && settings.isProgressivePreviewTranslationHidden === true
    readonly property bool morphologyOn: settings === null || settings.isMorphologyAnalysisEnabled !== false
    readonly property bool sharingOn: !!settings && settings.isPronunciationSharingEnabled === true
    readonly property bool dark: ThemeService.isDarkMode

    objectName: "wordDetailStage"

    Text {
        objectName: "noWordText"
        anchors.centerIn: parent
        visible: stage.word === null
        text: "暂无单词数据"
        textFormat: Text.PlainText
        color: AppColor.themeSecondaryTextColor
        font.pixelSize: Ui.sp(16)
    }

    Component {
        id: content
        WordDetailStageContent {
            word: stage.word
            translationHidden: stage.translationHidden
            morphologyOn: stage.morphologyOn
            sharingOn: stage.sharingOn
        }
    }

    // Wide: the framed card on the left, the ratings in a side panel.
    RowLayout {
        objectName: "wordDetailTwoPanes"
        anchors.fill: parent
        visible: stage.word !== null && stage.twoPanes
        spacing: 0

        Flickable {
            id: cardScroll
            Layout.fillWidth: true
            Layout.fillHeight: true
            contentHeight: Math.max(height, framed.implicitHeight + Ui.dp(48))
            boundsBehavior: Flickable.StopAtBounds
            clip: true
            ScrollBar.vertical: ScrollBar {}

            Rectangle {
                id: framed
                objectName: "wordCard"
                width: Math.min(cardScroll.width - Ui.dp(48), Ui.dp(500))
                x: (cardScroll.width - width) / 2
                y: Math.max(Ui.dp(24), (cardScroll.height - height) / 2)
                implicitHeight: wideContent.implicitHeight + Ui.dp(48)
                height: implicitHeight
                radius: Ui.dp(24)
                color: AppColor.themeCardColor
                border.width: 1
                border.color: AppColor.themeBorderColor

                Loader {
                    id: wideContent
                    x: Ui.dp(24)
                    y: Ui.dp(24)
                    width: parent.width - Ui.dp(48)
                    active: stage.word !== null && stage.twoPanes
                    sourceComponent: content
                }
                FavoriteWordButton {
                    objectName: "wordFavoriteButton"
                    anchors { top: parent.top; right: parent.right; margins: Ui.dp(12) }
                    wordId: stage.word ? stage.word.id : ""
                    word: stage.word ? stage.word.translation : ""
                    source: "渐进式学习"
                    size: 36
                }
            }
        }
        Rectangle { Layout.fillHeight: true; Layout.preferredWidth: 1; color: AppColor.themeBorderColor }
        Flickable {
            id: sideScroll
            objectName: "choiceSidePanel"
            Layout.preferredWidth: Ui.dp(stage.width > 1200 ? 320 : 280)
            Layout.fillHeight: true
            contentHeight: Math.max(height, verticalButtons.implicitHeight + Ui.dp(32))
            boundsBehavior: Flickable.StopAtBounds
            clip: true
            WordDetailStageButtons {
                id: verticalButtons
                controller: stage.controller
                vertical: true
                x: Ui.dp(16)
                width: sideScroll.width - Ui.dp(32)
                y: Math.max(Ui.dp(16), (sideScroll.height - implicitHeight) / 2)
            }
        }
    }

    // Narrow: one card, the ratings under a divider.
    Rectangle {
        objectName: "wordDetailSingleCard"
        anchors { fill: parent; leftMargin: Ui.dp(16); rightMargin: Ui.dp(16); topMargin: Ui.dp(12); bottomMargin: Ui.dp(12) }
        visible: stage.word !== null && !stage.twoPanes
        radius: Ui.dp(24)
        color: AppColor.themeCardColor
        border.width: 1
        border.color: AppColor.themeBorderColor

        ColumnLayout {
            anchors.fill: parent
            spacing: 0
            Flickable {
                id: narrowScroll
                Layout.fillWidth: true
                Layout.fillHeight: true
                contentHeight: narrowContent.implicitHeight + Ui.dp(40)
                boundsBehavior: Flickable.StopAtBounds
                clip: true
                ScrollBar.vertical: ScrollBar {}
                Loader {
                    id: narrowContent
                    x: Ui.dp(20)
                    y: Ui.dp(20)
                    width: narrowScroll.width - Ui.dp(40)
                    active: stage.word !== null && !stage.twoPanes
                    sourceComponent: content
                }
            }
            Rectangle { Layout.fillWidth: true; Layout.preferredHeight: 1; color: AppColor.themeBorderColor }
            WordDetailStageButtons {
                controller: stage.controller
                Layout.fillWidth: true
                Layout.margins: Ui.dp(8)
            }
        }
        FavoriteWordButton {
            objectName: "wordFavoriteButton"
            anchors { top: parent.top; right: parent.right; margins: Ui.dp(12) }
            visible: !stage.twoPanes
            wordId: stage.word ? stage.word.id : ""
            word: stage.word ? stage.word.translation : ""
            source: "渐进式学习"
            size: 40
        }
    }
}
