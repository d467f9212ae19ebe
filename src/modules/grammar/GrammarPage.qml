pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Queyan.Framework
import Queyan.Base
import Queyan.Platform
import Queyan.Design
import Queyan.Widgets
import Queyan.Grammar

// The grammar topics by category and keyword, with the learner's figures.
// From tablet width a left panel holds the figures, the categories and the
// overall progress; below it a header and a strip of categories do.
Page {
    id: page
    objectName: "grammarPage"

    readonly property GrammarController controller: Registry.find("GrammarController")
    readonly property GrammarTestController test: Registry.find("GrammarTestController")
    readonly property bool desktop: ScreenUtils.isDesktop
    readonly property bool wide: ScreenUtils.isTablet || ScreenUtils.isDesktop
    readonly property var tones: DesignTokens.tones
    readonly property var stats: controller ? controller.statistics : null
    readonly property var categories: controller ? controller.categories : []
    readonly property string category: controller ? controller.currentCategory : "all"
    readonly property real margin: Ui.dp(desktop ? 32 : wide ? 24 : 16)

    // Cut toward zero: 1 of 65 reads 1 %, never 2 %.
    function percent(fraction) { return Math.trunc(fraction * 100) + "%" }
    function completedText() { return stats ? stats.completed + "/" + stats.total : "0/0" }

    function showSearchDialog() {
        Navigator.showDialog(Qt.resolvedUrl("GrammarSearchDialog.qml"), {}, { barrierDismissible: true })
    }
    function openTopic(row, topicId) {
        if (!controller)
            return
        controller.setCurrentTopicIndex(controller.topicIndexOfFiltered(row))
        Navigator.toNamed(Routes.grammarDetailWithId(topicId))
    }
    function startTraining() {
        const recommended = controller ? controller.getRecommendedNextTopic() : ""
        if (test)
            test.startComprehensiveTest()
        Navigator.toNamed("/grammarTest/" + (recommended.length > 0 ? recommended : "all"))
    }

    // The keyboard's way through the topics: one card of the list is a Tab
    // stop (the current one); from it Tab, the arrows, PgUp/PgDn, Home and
    // End move to another card, scrolled into view, and Tab past either end
    // leaves the list. Cards beyond the view are not made until then.
    function stepTopic(from, to) {
        const last = topicList.count - 1
        const target = Math.max(0, Math.min(last, to))
        if (target === from || last < 0)
            return
        topicList.currentIndex = target
        topicList.positionViewAtIndex(target, ListView.Contain)
        const card = topicList.itemAtIndex(target)
        if (card)
            card.forceActiveFocus(target > from ? Qt.TabFocusReason : Qt.BacktabFocusReason)
    }
    function leaveTopics(from, forward) {
        let next = from.nextItemInFocusChain(forward)
        while (next && next !== from && next.parent === topicList.contentItem)
            next = next.nextItemInFocusChain(forward)
        if (next && next !== from)
            next.forceActiveFocus(forward ? Qt.TabFocusReason : Qt.BacktabFocusReason)
    }
    function topicKey(card, event) {
        const index = card.index
        const perView = Math.max(1, Math.floor(topicList.height / (card.height + topicList.spacing)))
        if (event.modifiers & (Qt.ControlModifier | Qt.AltModifier))
            return
        switch (event.key) {
        case Qt.Key_Tab:
            if (index < topicList.count - 1) stepTopic(index, index + 1)
            else leaveTopics(card, true)
            break
        case Qt.Key_Backtab:
            if (index > 0) stepTopic(index, index - 1)
            else leaveTopics(card, false)
            break
        case Qt.Key_Down: stepTopic(index, index + 1); break
        case Qt.Key_Up: stepTopic(index, index - 1); break
        case Qt.Key_PageDown: stepTopic(index, index + perView); break
        case Qt.Key_PageUp: stepTopic(index, index - perView); break
        case Qt.Key_Home: stepTopic(index, 0); break
        case Qt.Key_End: stepTopic(index, topicList.count - 1); break
        default: return
        }
        event.accepted = true
    }

    background: AppBackground {}
    header: UnifiedAppBar {
        title: "语法学习"
        actions: [
            UnifiedAppBarButton {
                objectName: "grammarSearchButton"
                icon: "search"
                tooltip: "搜索"
                onPressed: page.showSearchDialog()
            }
        ]
    }

    component StatCard: Rectangle {
        id: stat
        property string label
        property string value
        property string icon
        property color tint
        readonly property color ink: DesignTokens.readable(tint, color, 4.5)
        Layout.fillWidth: true
        implicitHeight: statRow.implicitHeight + Ui.dp(24)
        radius: Ui.dp(14)
        color: Qt.tint(page.tones.card, DesignTokens.withOpacity(tint, 0.08))
        border.color: DesignTokens.withOpacity(tint, 0.3)
        RowLayout {
            id: statRow
            anchors { left: parent.left; right: parent.right; verticalCenter: parent.verticalCenter; margins: Ui.dp(12) }
            spacing: Ui.dp(10)
            MaterialIcon { name: stat.icon; size: 24; color: DesignTokens.readable(stat.tint, stat.color, 3) }
            ColumnLayout {
                spacing: Ui.dp(2)
                Text { text: stat.label; textFormat: Text.PlainText; font.pixelSize: Ui.sp(12); color: page.tones.textMuted }
                Text {
                    objectName: stat.objectName + "Value"
                    text: stat.value
                    textFormat: Text.PlainText
                    font.pixelSize: Ui.sp(18)
                    font.bold: true
                    color: stat.ink
                }
            }
        }
    }

    // A category as a full-width button (panel) or a chip (strip).
    component CategoryButton: TapArea {
        id: button
        required property var modelData
        property bool chip: false
        readonly property bool selected: modelData.value === page.category
        readonly property color fill: DesignTokens.readable(modelData.color, FixedColors.white, 4.5)
        objectName: "grammarCategory-" + modelData.value
        implicitWidth: chip ? buttonRow.implicitWidth + Ui.dp(28) : 0
        implicitHeight: Ui.dp(chip ? 40 : 48)
        ringRadius: Ui.dp(12)
        onTapped: if (page.controller) page.controller.setCategory(modelData.value)
        Rectangle {
            anchors.fill: parent
            radius: Ui.dp(12)
            color: button.selected ? button.fill : page.tones.card
            border.width: button.selected ? 0 : 1
            border.color: page.tones.outline
            Behavior on color { ColorAnimation { duration: 200 } }
        }
        RowLayout {
            id: buttonRow
            anchors { left: parent.left; verticalCenter: parent.verticalCenter; leftMargin: Ui.dp(14) }
            spacing: Ui.dp(8)
            MaterialIcon {
                name: button.modelData.icon
                size: 20
                color: button.selected ? FixedColors.white : DesignTokens.readable(button.modelData.color, page.tones.card, 3)
            }
            Text {
                text: button.modelData.name
                textFormat: Text.PlainText
                font.pixelSize: Ui.sp(14)
                font.bold: button.selected
                color: button.selected ? FixedColors.white : page.tones.text
            }
        }
    }

    component Heading: Text {
        textFormat: Text.PlainText
        font.pixelSize: Ui.sp(16)
        font.bold: true
        color: page.tones.text
    }

    RowLayout {
        anchors.fill: parent
        spacing: 0

        Flickable {
            id: panel
            objectName: "grammarLeftPanel"
            visible: page.wide
            Layout.preferredWidth: Ui.dp(page.desktop ? 320 : 280)
            Layout.fillHeight: true
            contentHeight: panelColumn.implicitHeight + Ui.dp(40)
            boundsBehavior: Flickable.StopAtBounds
            clip: true
            ScrollBar.vertical: ScrollBar {}
            // A category reached by Tab below the fold is scrolled into view.
            KeyScroller { flickable: panel }

            ColumnLayout {
                id: panelColumn
                x: Ui.dp(20)
                y: Ui.dp(20)
                width: panel.width - Ui.dp(40)
                spacing: Ui.dp(12)

                Heading { text: "学习统计" }
                StatCard { objectName: "grammarPanelDone"; label: "已完成"; value: page.completedText(); icon: "check_circle"; tint: FixedColors.green64 }
                StatCard { objectName: "grammarPanelRate"; label: "完成率"; value: page.percent(page.stats ? page.stats.completionRate : 0); icon: "pie_chart"; tint: FixedColors.blue56 }
                StatCard { objectName: "grammarPanelMean"; label: "平均进度"; value: page.percent(page.stats ? page.stats.progress : 0); icon: "trending_up"; tint: FixedColors.orange65 }

                Heading { Layout.topMargin: Ui.dp(12); text: "知识分类" }
                Repeater {
                    model: page.categories
                    CategoryButton { Layout.fillWidth: true }
                }

                Heading { Layout.topMargin: Ui.dp(12); text: "学习进度" }
                Rectangle {
                    Layout.fillWidth: true
                    implicitHeight: progressColumn.implicitHeight + Ui.dp(32)
                    radius: Ui.dp(14)
                    color: page.tones.card
                    border.color: page.tones.outline
                    ColumnLayout {
                        id: progressColumn
                        anchors { left: parent.left; right: parent.right; top: parent.top; margins: Ui.dp(16) }
                        spacing: Ui.dp(10)
                        Text { text: "总体进度"; textFormat: Text.PlainText; font.pixelSize: Ui.sp(14); font.bold: true; color: page.tones.text }
                        Rectangle {
                            Layout.fillWidth: true
                            implicitHeight: Ui.dp(8)
                            radius: height / 2
                            color: page.tones.rule
                            Rectangle {
                                height: parent.height
                                width: parent.width * (page.stats ? Math.min(page.stats.progress, 1) : 0)
                                radius: height / 2
                                color: DesignTokens.primary
                            }
                        }
                        Text {
                            objectName: "grammarProgressText"
                            text: page.percent(page.stats ? page.stats.progress : 0) + " 完成"
                            textFormat: Text.PlainText
                            font.pixelSize: Ui.sp(13)
                            color: page.tones.textMuted
                        }
                    }
                }
            }
            Rectangle {
                anchors { right: parent.right; top: parent.top; bottom: parent.bottom }
                width: 1
                color: page.tones.outline
            }
        }

        ColumnLayout {
            Layout.fillWidth: true
            Layout.fillHeight: true
            spacing: 0

            RowLayout {
                visible: !page.wide
                Layout.fillWidth: true
                Layout.margins: page.margin
                Layout.bottomMargin: 0
                spacing: Ui.dp(12)
                StatCard { objectName: "grammarHeaderDone"; label: "已完成"; value: page.completedText(); icon: "check_circle"; tint: FixedColors.green64 }
                StatCard { objectName: "grammarHeaderRate"; label: "完成率"; value: page.percent(page.stats ? page.stats.completionRate : 0); icon: "pie_chart"; tint: FixedColors.blue56 }
            }
            ListView {
                id: strip
                objectName: "grammarCategoryStrip"
                visible: !page.wide
                Layout.fillWidth: true
                Layout.preferredHeight: Ui.dp(64)
                orientation: ListView.Horizontal
                spacing: Ui.dp(8)
                leftMargin: page.margin
                rightMargin: page.margin
                clip: true
                model: page.categories
                delegate: CategoryButton { chip: true; y: Ui.dp(12) }
            }

            ListView {
                id: topicList
                objectName: "grammarTopicList"
                visible: count > 0
                Layout.fillWidth: true
                Layout.fillHeight: true
                clip: true
                topMargin: page.margin
                bottomMargin: page.margin + Ui.dp(72)
                spacing: Ui.dp(page.desktop ? 20 : page.wide ? 16 : 12)
                model: page.controller ? page.controller.filteredTopics : null
                // Only the cards in view: a filter that changes while cards
                // beyond it are still being made leaves nothing half-made.
                cacheBuffer: 0
                keyNavigationEnabled: false
                ScrollBar.vertical: ScrollBar {}
                // Scrolled by the pointer, Tab enters the list in view.
                onMovementEnded: {
                    if (currentItem && currentItem.activeFocus)
                        return
                    const top = indexAt(page.margin, contentY + topMargin)
                    if (top >= 0 && (currentIndex < top || !currentItem || currentItem.y + currentItem.height > contentY + height))
                        currentIndex = top
                }
                delegate: GrammarTopicCard {
                    id: topicCard
                    required property var modelData
                    required property int index
                    objectName: "grammarCard-" + index
                    x: page.margin
                    width: topicList.width - 2 * page.margin
                    topic: modelData
                    activeFocusOnTab: ListView.isCurrentItem || activeFocus
                    onActiveFocusChanged: if (activeFocus) topicList.currentIndex = index
                    onTapped: page.openTopic(index, modelData.id)
                    Keys.onPressed: event => page.topicKey(topicCard, event)
                }
            }
            ColumnLayout {
                objectName: "grammarEmpty"
                visible: topicList.count === 0
                Layout.fillWidth: true
                Layout.fillHeight: true
                Item { Layout.fillHeight: true }
                MaterialIcon { Layout.alignment: Qt.AlignHCenter; name: "search_off"; size: 72; color: page.tones.textMuted }
                Text {
                    Layout.alignment: Qt.AlignHCenter
                    text: "没有找到相关语法知识点"
                    textFormat: Text.PlainText
                    font.pixelSize: Ui.sp(15)
                    color: page.tones.textMuted
                }
                Item { Layout.fillHeight: true }
            }
        }
    }

    TapArea {
        id: training
        objectName: "grammarTrainingButton"
        anchors { right: parent.right; bottom: parent.bottom; margins: Ui.dp(20) }
        implicitWidth: trainingRow.implicitWidth + Ui.dp(40)
        implicitHeight: Ui.dp(52)
        ringRadius: height / 2
        onTapped: page.startTraining()
        Rectangle {
            anchors.fill: parent
            radius: height / 2
            color: DesignTokens.readable(DesignTokens.primary, FixedColors.white, 4.5)
        }
        RowLayout {
            id: trainingRow
            anchors.centerIn: parent
            spacing: Ui.dp(8)
            MaterialIcon { name: "quiz"; size: 22; color: FixedColors.white }
            Text { text: "全部语法训练"; textFormat: Text.PlainText; font.pixelSize: Ui.sp(15); font.bold: true; color: FixedColors.white }
        }
    }
}
