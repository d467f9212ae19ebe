import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Queyan.Design
import Queyan.Widgets
import Queyan.Domain.Learning
import Queyan.ProgressiveLearning

// The frame of the lettered option stages (four-choice, listening, sentence
// fill): in a wide view the stage's card and hint on the left and the
// options in a right pane, else one column of card, options and hint; the
// waiting line while there is no question.
//   ProgressiveOptionStage { question: …; selected: …; card: Component {…}; hint: Component {…}; onChosen: i => … }
Item {
    id: stage

    // Anything with `options` and `correctIndex`, or null.
    property var question: null
    property int selected: -1
    property Component card
    property Component hint
    property real cardWidth: 500
    property real optionTextSize: 16
    property int optionTextWeight: Font.Normal
    // A right option not picked shows the filled tick too.
    property bool filledRightMark: false

    signal chosen(int index)

    readonly property bool ready: question !== null
    // A question with nothing to pick keeps to one column: no empty pane beside it.
    readonly property bool twoPanes: ProgressivePage.twoPanes(width, Window.width, Window.height)
                                     && question !== null && question.options.length > 0

    Text {
        objectName: "preparingQuestionText"
        anchors.centerIn: parent
        visible: !stage.ready
        text: "正在准备题目..."
        textFormat: Text.PlainText
        color: AppColor.themeSecondaryTextColor
        font.pixelSize: Ui.sp(16)
    }

    Component {
        id: options
        ColumnLayout {
            spacing: Ui.dp(16)
            Repeater {
                model: stage.question ? stage.question.options : []
                delegate: AnswerOption {
                    required property string modelData
                    required property int index
                    objectName: "letteredOption_" + index
                    position: index
                    text: modelData
                    picked: index === stage.selected
                    isAnswer: stage.question !== null && index === stage.question.correctIndex
                    judged: stage.selected >= 0
                    keysEnabled: stage.ready
                    textSize: stage.optionTextSize
                    textWeight: stage.optionTextWeight
                    markedFill: dark ? 0.22 : 0.12
                    hoverColor: DesignTokens.withOpacity(DesignTokens.primary, 0.08)
                    disabledOpacity: 0.55
                    marks: ({ correct: "check_circle", wrong: "cancel",
                              revealed: stage.filledRightMark ? "check_circle" : "check_circle_outline" })
                    onChosen: stage.chosen(index)
                }
            }
        }
    }

    RowLayout {
        anchors.fill: parent
        visible: stage.ready && stage.twoPanes
        spacing: 0
        Flickable {
            id: leftScroll
            Layout.fillWidth: true
            Layout.fillHeight: true
            contentHeight: Math.max(height, leftColumn.implicitHeight + Ui.dp(48))
            boundsBehavior: Flickable.StopAtBounds
            clip: true
            ScrollBar.vertical: ScrollBar {}
            ColumnLayout {
                id: leftColumn
                width: Math.min(leftScroll.width - Ui.dp(48), Ui.dp(stage.cardWidth))
                x: (leftScroll.width - width) / 2
                y: Math.max(Ui.dp(24), (leftScroll.height - implicitHeight) / 2)
                spacing: Ui.dp(16)
                Loader { Layout.fillWidth: true; active: stage.twoPanes && stage.ready; sourceComponent: stage.card }
                Loader { Layout.fillWidth: true; active: stage.twoPanes && stage.ready; sourceComponent: stage.hint }
            }
        }
        Rectangle { Layout.fillHeight: true; Layout.preferredWidth: 1; color: AppColor.themeBorderColor }
        Flickable {
            id: rightScroll
            objectName: "optionsPane"
            Layout.preferredWidth: Ui.dp(stage.width > 1200 ? 360 : 320)
            Layout.fillHeight: true
            contentHeight: Math.max(height, rightOptions.implicitHeight + Ui.dp(52))
            boundsBehavior: Flickable.StopAtBounds
            clip: true
            Loader {
                id: rightOptions
                x: Ui.dp(16)
                y: Math.max(Ui.dp(36), (rightScroll.height - implicitHeight) / 2)
                width: rightScroll.width - Ui.dp(32)
                active: stage.twoPanes && stage.ready
                sourceComponent: options
            }
        }
    }

    Flickable {
        id: column
        anchors.fill: parent
        visible: stage.ready && !stage.twoPanes
        contentHeight: narrow.implicitHeight + Ui.dp(32)
        boundsBehavior: Flickable.StopAtBounds
        clip: true
        ScrollBar.vertical: ScrollBar {}
        ColumnLayout {
            id: narrow
            x: Ui.dp(16)
            y: Ui.dp(16)
            width: column.width - Ui.dp(32)
            spacing: 0
            Loader {
                Layout.fillWidth: true
                Layout.maximumWidth: Ui.dp(stage.cardWidth)
                Layout.alignment: Qt.AlignHCenter
                active: !stage.twoPanes && stage.ready
                sourceComponent: stage.card
            }
            Loader {
                Layout.fillWidth: true
                Layout.topMargin: Ui.dp(24)
                active: !stage.twoPanes && stage.ready
                sourceComponent: options
            }
            Loader {
                Layout.fillWidth: true
                Layout.topMargin: Ui.dp(20)
                active: !stage.twoPanes && stage.ready
                sourceComponent: stage.hint
            }
        }
    }
}
