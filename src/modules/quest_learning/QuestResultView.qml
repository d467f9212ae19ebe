pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Queyan.Framework
import Queyan.Design
import Queyan.Widgets
import Queyan.QuestLearning

// The result of a test: passed or not, the score, accuracy and count of
// right answers, every question of the attempt as right or wrong, and what
// comes next (back to the map, a new test, the level from its start). In the
// large layout the summary takes the right three fifths.
Item {
    id: view
    objectName: "questResultView"

    property QuestLearningController controller
    property bool large
    property bool larger

    property questStats stats
    Binding on stats {
        when: view.controller !== null
        value: view.controller.view.stats
    }
    readonly property bool passed: controller !== null && stats.passed

    // Enter is the first button: back to the map once passed, else a new test.
    ConfirmKey {
        enabled: view.visible && view.controller !== null
        onConfirmed: view.passed ? Navigator.back() : view.controller.retryTest()
    }
    readonly property bool big: large || larger
    readonly property color green: FixedColors.emerald73
    readonly property color red: FixedColors.red54
    readonly property color accent: FixedColors.blue55
    readonly property color accentFace: DesignTokens.readable(FixedColors.blue55, "white", 4.5)

    component Header: ColumnLayout {
        spacing: Ui.dp(12)
        Item {
            Layout.fillWidth: true
            implicitHeight: view.big ? 120 : 100
            Rectangle {
                id: badge
                objectName: "questResultBadge"
                anchors.centerIn: parent
                width: parent.height
                height: width
                radius: width / 2
                gradient: Gradient {
                    GradientStop { position: 0; color: view.passed ? DesignTokens.readable(FixedColors.emerald73, "white", 3) : DesignTokens.readable(FixedColors.orange72, "white", 3) }
                    GradientStop { position: 1; color: view.passed ? DesignTokens.readable(FixedColors.emerald63, "white", 3) : DesignTokens.readable(FixedColors.orange65, "white", 3) }
                }
                scale: 0
                Component.onCompleted: grow.start()
                NumberAnimation on scale { id: grow; running: false; to: 1; duration: 800; easing.type: Easing.OutElastic }
                MaterialIcon {
                    objectName: "questResultIcon"
                    anchors.centerIn: parent
                    name: view.passed ? "emoji_events" : "refresh"
                    size: view.big ? 60 : 50
                    color: FixedColors.white
                }
            }
        }
        Text {
            objectName: "questResultTitle"
            Layout.fillWidth: true
            horizontalAlignment: Text.AlignHCenter
            text: view.passed ? "恭喜通过！" : "再接再厉！"
            textFormat: Text.PlainText
            color: DesignTokens.tones.text
            font.pixelSize: Ui.sp(view.big ? 32 : 28)
            font.weight: Font.ExtraBold
        }
        Text {
            objectName: "questResultSubtitle"
            Layout.fillWidth: true
            horizontalAlignment: Text.AlignHCenter
            text: view.passed ? "已解锁下一关卡" : "继续加油，你能行的！"
            textFormat: Text.PlainText
            color: DesignTokens.tones.textMuted
            font.pixelSize: Ui.sp(view.big ? 16 : 14)
        }
    }

    component StatCard: Rectangle {
        id: card
        property string label
        property string value
        property string icon
        property color tone
        Layout.fillWidth: true
        Layout.preferredWidth: 1
        implicitHeight: cardColumn.implicitHeight + Ui.dp(28)
        radius: Ui.dp(16)
        color: DesignTokens.tones.card
        border { width: 1; color: DesignTokens.tones.outline }
        ColumnLayout {
            id: cardColumn
            anchors.centerIn: parent
            spacing: Ui.dp(4)
            MaterialIcon {
                Layout.alignment: Qt.AlignHCenter
                name: card.icon
                size: 26
                color: DesignTokens.iconOn(card.tone, ThemeService.isDarkMode)
            }
            Text {
                objectName: "questStat-" + card.label
                Layout.alignment: Qt.AlignHCenter
                text: card.value
                textFormat: Text.PlainText
                color: DesignTokens.textOn(card.tone, ThemeService.isDarkMode)
                font.pixelSize: Ui.sp(view.big ? 24 : 20)
                font.weight: Font.ExtraBold
            }
            Text {
                Layout.alignment: Qt.AlignHCenter
                text: card.label
                textFormat: Text.PlainText
                color: DesignTokens.tones.textMuted
                font.pixelSize: Ui.sp(13)
            }
        }
    }

    component Stats: RowLayout {
        spacing: view.big ? 16 : 12
        StatCard { label: "得分"; value: String(view.stats.score); icon: "stars"; tone: FixedColors.gold87 }
        StatCard { label: "正确率"; value: view.stats.accuracy + "%"; icon: "check_circle"; tone: view.green }
        StatCard {
            label: "答对题数"
            value: view.stats.correctCount + "/" + view.stats.totalCount
            icon: "checklist"
            tone: view.accent
        }
    }

    component Buttons: ColumnLayout {
        spacing: view.big ? 12 : 10
        QuestButton {
            objectName: "questBackToMapMain"
            visible: view.passed
            Layout.fillWidth: true
            face: DesignTokens.readable(FixedColors.emerald73, "white", 4.5)
            text: "返回地图"
            icon: "arrow_forward"
            onTapped: Navigator.back()
        }
        QuestButton {
            objectName: "questRetryTest"
            visible: !view.passed
            Layout.fillWidth: true
            face: view.accentFace
            text: "重新测试"
            icon: "refresh"
            onTapped: view.controller.retryTest()
        }
        QuestButton {
            objectName: "questRestartLearning"
            Layout.fillWidth: true
            outlined: true
            face: view.accentFace
            text: "重新学习"
            onTapped: view.controller.restartLearning()
        }
        QuestButton {
            objectName: "questBackToMap"
            Layout.fillWidth: true
            flat: true
            face: DesignTokens.tones.textMuted
            text: "返回地图"
            onTapped: Navigator.back()
        }
    }

    component SummaryTitle: RowLayout {
        spacing: Ui.dp(8)
        MaterialIcon { name: "list"; size: 22; color: DesignTokens.iconOn(view.accent, ThemeService.isDarkMode) }
        Text {
            text: "答题详情"
            textFormat: Text.PlainText
            color: DesignTokens.tones.text
            font.pixelSize: Ui.sp(17)
            font.bold: true
        }
    }

    // One question of the attempt; `detailed` adds the question and the answer given.
    component AnswerRow: ColumnLayout {
        id: answerRow
        required property questAnswerRow modelData
        property bool detailed
        readonly property color tone: modelData.correct ? view.green : view.red
        objectName: "questAnswer-" + modelData.index
        spacing: Ui.dp(4)
        RowLayout {
            spacing: Ui.dp(10)
            Rectangle {
                implicitWidth: 28
                implicitHeight: 28
                radius: 14
                color: DesignTokens.withOpacity(answerRow.tone, 0.1)
                MaterialIcon {
                    anchors.centerIn: parent
                    name: answerRow.modelData.correct ? "check" : "close"
                    size: 18
                    color: DesignTokens.iconOn(answerRow.tone, ThemeService.isDarkMode)
                }
            }
            Text {
                text: "第 " + (answerRow.modelData.index + 1) + " 题"
                textFormat: Text.PlainText
                color: DesignTokens.tones.text
                font.pixelSize: Ui.sp(15)
                font.weight: Font.DemiBold
            }
        }
        Text {
            visible: answerRow.detailed
            Layout.fillWidth: true
            text: answerRow.modelData.question
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            color: DesignTokens.tones.text
            font.pixelSize: Ui.sp(15)
        }
        Text {
            objectName: "questYourAnswer"
            visible: answerRow.detailed && answerRow.modelData.answered
            Layout.fillWidth: true
            text: "你的答案：" + answerRow.modelData.answer
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            color: DesignTokens.textOn(answerRow.tone, ThemeService.isDarkMode)
            font.pixelSize: Ui.sp(14)
        }
        Text {
            objectName: "questCorrectAnswer"
            visible: !answerRow.modelData.correct
            Layout.fillWidth: true
            text: "正确答案：" + answerRow.modelData.correctAnswer
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            color: DesignTokens.textOn(view.green, ThemeService.isDarkMode)
            font.pixelSize: Ui.sp(14)
        }
    }

    // The single column.
    Flickable {
        id: column
        objectName: "questResultColumn"
        anchors.fill: parent
        visible: !view.large
        clip: true
        contentWidth: width
        contentHeight: single.implicitHeight + 40
        boundsBehavior: Flickable.StopAtBounds

        ColumnLayout {
            id: single
            x: (column.width - width) / 2
            y: 20
            width: view.larger ? Math.min(700, column.width - 40) : column.width - 40
            spacing: 0
            Header { Layout.fillWidth: true }
            Item { implicitHeight: view.big ? 48 : 40 }
            Stats { Layout.fillWidth: true }
            Item { implicitHeight: view.big ? 32 : 28 }
            Rectangle {
                Layout.fillWidth: true
                implicitHeight: summary.implicitHeight + Ui.dp(32)
                radius: Ui.dp(16)
                color: DesignTokens.tones.card
                border { width: 1; color: DesignTokens.tones.outline }
                ColumnLayout {
                    id: summary
                    anchors { left: parent.left; right: parent.right; top: parent.top; margins: Ui.dp(16) }
                    spacing: Ui.dp(12)
                    SummaryTitle {}
                    Repeater {
                        model: view.large ? null : view.controller ? view.controller.answers : null
                        AnswerRow { Layout.fillWidth: true }
                    }
                }
            }
            Item { implicitHeight: view.big ? 40 : 32 }
            Buttons { Layout.fillWidth: true }
        }
    }

    // The large layout: header, figures and buttons left; the answers right.
    RowLayout {
        anchors.fill: parent
        visible: view.large
        spacing: 0

        Rectangle {
            Layout.fillHeight: true
            Layout.fillWidth: true
            Layout.preferredWidth: 2
            color: DesignTokens.withOpacity(DesignTokens.tones.card, 0.5)
            Rectangle {
                anchors.right: parent.right
                width: 1
                height: parent.height
                color: DesignTokens.themeBorderColor
            }
            Flickable {
                id: left
                anchors.fill: parent
                clip: true
                contentHeight: leftColumn.implicitHeight + 40
                boundsBehavior: Flickable.StopAtBounds
                ColumnLayout {
                    id: leftColumn
                    x: 24
                    y: 20
                    width: left.width - 48
                    spacing: 0
                    Header { Layout.fillWidth: true }
                    Item { implicitHeight: 40 }
                    Stats { Layout.fillWidth: true }
                    Item { implicitHeight: 40 }
                    Buttons { Layout.fillWidth: true }
                }
            }
        }

        ColumnLayout {
            Layout.fillHeight: true
            Layout.fillWidth: true
            Layout.preferredWidth: 3
            spacing: Ui.dp(12)

            SummaryTitle {
                Layout.leftMargin: Ui.dp(24)
                Layout.topMargin: Ui.dp(24)
            }
            ListView {
                id: answers
                objectName: "questAnswerList"
                Layout.fillHeight: true
                Layout.fillWidth: true
                clip: true
                spacing: Ui.dp(12)
                bottomMargin: Ui.dp(24)
                model: view.large && view.controller ? view.controller.answers : null
                delegate: Rectangle {
                    id: answerCard
                    required property questAnswerRow modelData
                    x: Ui.dp(24)
                    width: ListView.view.width - Ui.dp(48)
                    implicitHeight: cardRow.implicitHeight + Ui.dp(28)
                    radius: Ui.dp(14)
                    color: DesignTokens.tones.card
                    border { width: 1; color: DesignTokens.withOpacity(modelData.correct ? view.green : view.red, 0.3) }
                    AnswerRow {
                        id: cardRow
                        anchors { left: parent.left; right: parent.right; top: parent.top; margins: Ui.dp(14) }
                        modelData: answerCard.modelData
                        detailed: true
                    }
                }
            }
        }
    }

    KeyScroller {
        id: scroller
        flickable: view.large ? answers : column
    }
    Keys.forwardTo: [scroller]
    focus: true
}
