import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Queyan.Design
import Queyan.Widgets
import Queyan.ProgressiveLearning

// The matching game: the group's words on the left, their meanings on the
// right, each column in its own order. A right pair turns green and stays;
// a wrong pair turns red and both cards shake until the game undoes it.
// By keys: the arrows move between the cards, Enter or Space picks; a pick
// in one column goes over to the other, a pair made back to the first free word.
Item {
    id: stage

    required property ProgressiveLearningController controller

    readonly property bool dark: ThemeService.isDarkMode
    readonly property progressiveMatchingView game: board.view

    objectName: "matchingStage"

    function card(ruzezon, index) {
        const side = sides.itemAt(ruzezon ? 0 : 1)
        return side ? side.cardAt(index) : null
    }
    // The reacting card of that column nearest to `index`, looking `step`
    // ways first (0: either way); null when none reacts.
    function nearest(ruzezon, index, step) {
        const count = ruzezon ? game.left.length : game.right.length
        for (let distance = 0; distance < count; ++distance) {
            for (const way of step === 0 ? [1, -1] : [step]) {
                const i = index + way * distance
                const found = i >= 0 && i < count ? card(ruzezon, i) : null
                if (found && found.enabled)
                    return found
            }
        }
        return null
    }
    function focusNearest(ruzezon, index, step) {
        const found = nearest(ruzezon, index, step)
        if (found)
            found.forceActiveFocus(Qt.TabFocusReason)
        return found !== null
    }
    function pick(ruzezon, index) {
        const waiting = ruzezon ? stage.controller.answers.matchingHelper.selectedChineseIndex
                                : stage.controller.answers.matchingHelper.selectedRuzezonIndex
        board.tap(index, ruzezon)
        if (!stage.card(ruzezon, index) || !stage.card(ruzezon, index).activeFocus)
            return
        if (waiting < 0)
            focusNearest(!ruzezon, index, 0)
        else
            focusNearest(true, 0, 1) || focusNearest(false, 0, 1)
    }
    // The first word takes the keys once the game is dealt.
    property bool keysGiven: false
    function giveKeys() {
        if (keysGiven || !game.ready)
            return
        keysGiven = true
        Qt.callLater(() => stage.focusNearest(true, 0, 1))
    }
    onGameChanged: giveKeys()
    Component.onCompleted: giveKeys()

    ProgressiveMatchingBoard {
        id: board
        controller: stage.controller
    }
    // Keeps the card with the keys in view.
    KeyScroller { flickable: area }

    ColumnLayout {
        objectName: "matchingWaiting"
        anchors.centerIn: parent
        visible: !stage.game.ready
        spacing: Ui.dp(16)
        ProgressRing { Layout.alignment: Qt.AlignHCenter; implicitWidth: Ui.dp(40); implicitHeight: Ui.dp(40) }
        Text {
            text: "正在准备对对碰游戏..."
            textFormat: Text.PlainText
            color: AppColor.themeSecondaryTextColor
            font.pixelSize: Ui.sp(15)
        }
    }

    Rectangle {
        id: frame
        anchors { fill: parent; margins: Ui.dp(16) }
        visible: stage.game.ready
        radius: Ui.dp(20)
        color: AppColor.themeCardColor
        border.width: 1
        border.color: AppColor.themeBorderColor

        ColumnLayout {
            anchors.fill: parent
            spacing: 0

            // Header.
            RowLayout {
                Layout.fillWidth: true
                Layout.margins: Ui.dp(16)
                spacing: Ui.dp(12)
                Rectangle {
                    implicitWidth: Ui.dp(40)
                    implicitHeight: Ui.dp(40)
                    radius: Ui.dp(12)
                    gradient: Gradient {
                        orientation: Gradient.Horizontal
                        GradientStop { position: 0; color: DesignTokens.primary }
                        GradientStop { position: 1; color: DesignTokens.secondary }
                    }
                    MaterialIcon { anchors.centerIn: parent; name: "extension"; size: 22; color: "white" }
                }
                ColumnLayout {
                    Layout.fillWidth: true
                    spacing: Ui.dp(2)
                    Text {
                        text: "单词对对碰"
                        textFormat: Text.PlainText
                        color: AppColor.themeTextColor
                        font.pixelSize: Ui.sp(17)
                        font.bold: true
                    }
                    Text {
                        Layout.fillWidth: true
                        text: "将左侧俄语单词与右侧中文释义配对"
                        textFormat: Text.PlainText
                        elide: Text.ElideRight
                        color: AppColor.themeSecondaryTextColor
                        font.pixelSize: Ui.sp(13)
                    }
                }
                Rectangle {
                    implicitWidth: chipRow.implicitWidth + Ui.dp(20)
                    implicitHeight: Ui.dp(30)
                    radius: height / 2
                    color: DesignTokens.withOpacity(DesignTokens.primary, stage.dark ? 0.2 : 0.1)
                    RowLayout {
                        id: chipRow
                        anchors.centerIn: parent
                        spacing: Ui.dp(4)
                        MaterialIcon { name: "touch_app"; size: 16; color: DesignTokens.iconOn(DesignTokens.primary, stage.dark) }
                        Text {
                            text: "点击配对"
                            textFormat: Text.PlainText
                            color: DesignTokens.primaryText
                            font.pixelSize: Ui.sp(12)
                            font.bold: true
                        }
                    }
                }
            }
            Rectangle { Layout.fillWidth: true; implicitHeight: 1; color: AppColor.themeBorderColor }

            // The two columns.
            Flickable {
                id: area
                Layout.fillWidth: true
                Layout.fillHeight: true
                contentHeight: columns.implicitHeight + Ui.dp(32)
                boundsBehavior: Flickable.StopAtBounds
                clip: true
                ScrollBar.vertical: ScrollBar {}
                RowLayout {
                    id: columns
                    x: Ui.dp(16)
                    y: Ui.dp(16)
                    width: area.width - Ui.dp(32)
                    spacing: Ui.dp(12)
                    Repeater {
                        id: sides
                        model: 2
                        delegate: ColumnLayout {
                            id: side
                            required property int index
                            readonly property bool ruzezon: index === 0
                            function cardAt(i) { return cards.itemAt(i) }
                            readonly property color accent: ruzezon ? DesignTokens.primary : DesignTokens.secondary
                            Layout.fillWidth: true
                            Layout.preferredWidth: 1
                            Layout.alignment: Qt.AlignTop
                            spacing: Ui.dp(12)
                            Rectangle {
                                Layout.alignment: Qt.AlignHCenter
                                implicitWidth: labelRow.implicitWidth + Ui.dp(20)
                                implicitHeight: Ui.dp(28)
                                radius: height / 2
                                color: DesignTokens.withOpacity(side.accent, stage.dark ? 0.22 : 0.1)
                                RowLayout {
                                    id: labelRow
                                    anchors.centerIn: parent
                                    spacing: Ui.dp(4)
                                    MaterialIcon {
                                        name: side.ruzezon ? "language" : "translate"
                                        size: 16
                                        color: DesignTokens.iconOn(side.accent, stage.dark)
                                    }
                                    Text {
                                        text: side.ruzezon ? "俄语" : "中文"
                                        textFormat: Text.PlainText
                                        color: DesignTokens.textOn(side.accent, stage.dark)
                                        font.pixelSize: Ui.sp(13)
                                        font.bold: true
                                    }
                                }
                            }
                            Repeater {
                                id: cards
                                model: side.ruzezon ? stage.game.left.length : stage.game.right.length
                                delegate: MatchingCard {
                                    id: card
                                    required property int index
                                    objectName: (side.ruzezon ? "ru_" : "zh_") + index
                                    Layout.fillWidth: true
                                    info: side.ruzezon ? stage.game.left[index] : stage.game.right[index]
                                    ruzezon: side.ruzezon
                                    accent: side.accent
                                    onTapped: stage.pick(side.ruzezon, index)
                                    Keys.onUpPressed: stage.focusNearest(side.ruzezon, index - 1, -1)
                                    Keys.onDownPressed: stage.focusNearest(side.ruzezon, index + 1, 1)
                                    Keys.onLeftPressed: stage.focusNearest(true, index, 0)
                                    Keys.onRightPressed: stage.focusNearest(false, index, 0)
                                    Connections {
                                        target: board
                                        function onWrongMatch(ruzezonCard, chineseCard) {
                                            if ((side.ruzezon ? ruzezonCard : chineseCard) === card.index)
                                                card.shake()
                                        }
                                    }
                                }
                            }
                        }
                    }
                }
            }
            Rectangle { Layout.fillWidth: true; implicitHeight: 1; color: AppColor.themeBorderColor }

            // Progress.
            ColumnLayout {
                Layout.alignment: Qt.AlignHCenter
                Layout.margins: Ui.dp(16)
                spacing: Ui.dp(10)
                Row {
                    objectName: "matchingDots"
                    Layout.alignment: Qt.AlignHCenter
                    spacing: Ui.dp(6)
                    Repeater {
                        model: stage.game.total
                        delegate: Rectangle {
                            required property int index
                            readonly property bool done: index < stage.game.rightCount
                            anchors.verticalCenter: parent ? parent.verticalCenter : undefined
                            width: done ? Ui.dp(12) : Ui.dp(8)
                            height: width
                            radius: width / 2
                            color: done ? FixedColors.green57 : DesignTokens.tones.matchIdle
                            Behavior on width { NumberAnimation { duration: 300; easing.type: Easing.OutCubic } }
                            Behavior on color { ColorAnimation { duration: 300 } }
                        }
                    }
                }
                RowLayout {
                    Layout.alignment: Qt.AlignHCenter
                    spacing: Ui.dp(6)
                    MaterialIcon {
                        name: stage.game.allMatched ? "celebration" : "extension"
                        size: 18
                        color: stage.game.allMatched ? FixedColors.amber78 : DesignTokens.iconOn(DesignTokens.primary, stage.dark)
                    }
                    Text {
                        objectName: "matchingProgress"
                        text: stage.game.progressText
                        textFormat: Text.PlainText
                        color: stage.game.allMatched ? DesignTokens.readable(FixedColors.green57, AppColor.themeCardColor, 4.5)
                                                     : AppColor.themeSecondaryTextColor
                        font.pixelSize: Ui.sp(14)
                        font.bold: stage.game.allMatched
                    }
                }
            }
        }
    }
}
