import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Queyan.Framework
import Queyan.Platform
import Queyan.Design
import Queyan.Widgets
import Queyan.Domain.Dictionary
import Queyan.Grammar

// One topic at a time: its header, key points, rules and examples. Pages
// turn sideways through every topic in catalogue order (a swipe, ←, →, PgUp,
// PgDn), without wrapping; only the pages near the one shown are built.
Page {
    id: page
    objectName: "grammarDetailPage"

    property string topicId
    readonly property GrammarController controller: Registry.find("GrammarController")
    readonly property int count: controller ? controller.topicCount : 0
    // Fixed when the page opens: later changes of the topics do not move it.
    readonly property int startIndex: controller ? controller.startIndexOf(topicId) : 0
    readonly property int currentIndex: pager.currentIndex
    readonly property var current: controller && count > 0 ? controller.topicAt(Math.max(currentIndex, 0)) : null
    readonly property bool desktop: ScreenUtils.isDesktop
    readonly property bool wide: ScreenUtils.isTablet || ScreenUtils.isDesktop
    readonly property var tones: DesignTokens.tones
    readonly property color accent: DesignTokens.readable(DesignTokens.primary, tones.card, 4.5)

    function bySize(desktopValue, tabletValue, phoneValue) {
        return desktop ? desktopValue : wide ? tabletValue : phoneValue
    }
    function openTest(id) { Navigator.toNamed("/grammarTest/" + id) }
    function lookUp(word) { WordQueryBottomSheetManager.openWordQueryBottomSheet(word) }

    background: AppBackground {}
    header: UnifiedAppBar {
        title: page.current ? (page.currentIndex + 1) + "/" + page.count + " " + page.current.title : "语法详情"
        actions: [
            UnifiedAppBarButton {
                objectName: "grammarDetailTest"
                visible: page.current !== null
                icon: "quiz"
                tooltip: "开始测试"
                onPressed: page.openTest(page.current.id)
            }
        ]
    }

    focus: true
    Keys.forwardTo: [pagerKeys]
    PagerKeys {
        id: pagerKeys
        onPrevious: if (pager.currentIndex > 0) pager.currentIndex -= 1
        onNext: if (pager.currentIndex < pager.count - 1) pager.currentIndex += 1
    }

    Text {
        objectName: "grammarDetailEmpty"
        visible: page.count === 0
        anchors.centerIn: parent
        text: "暂无语法知识点"
        textFormat: Text.PlainText
        font.pixelSize: Ui.sp(15)
        color: page.tones.textMuted
    }

    ListView {
        id: pager
        objectName: "grammarDetailPager"
        anchors.fill: parent
        visible: page.count > 0
        orientation: ListView.Horizontal
        snapMode: ListView.SnapOneItem
        highlightRangeMode: ListView.StrictlyEnforceRange
        highlightMoveDuration: 250
        boundsBehavior: Flickable.StopAtBounds
        keyNavigationEnabled: false
        cacheBuffer: 0
        clip: true
        // Given once the pager has its width: at width 0 every page would
        // fit in view and all 65 would be built.
        model: page.controller && width > 0 ? page.controller.topics : null
        property bool placed: false
        onCountChanged: if (!placed && count > 0) Qt.callLater(place)
        function place() {
            if (placed)
                return
            placed = true
            currentIndex = page.startIndex
            positionViewAtIndex(page.startIndex, ListView.Beginning)
        }
        delegate: TopicView {}
    }

    component Panel: Rectangle {
        default property alias content: panelColumn.data
        property alias column: panelColumn
        Layout.fillWidth: true
        implicitHeight: panelColumn.implicitHeight + Ui.dp(page.bySize(48, 40, 32))
        radius: Ui.dp(16)
        color: page.tones.card
        border.color: page.tones.outline
        ColumnLayout {
            id: panelColumn
            anchors { left: parent.left; right: parent.right; top: parent.top; margins: Ui.dp(page.bySize(24, 20, 16)) }
            spacing: Ui.dp(10)
        }
    }

    component Heading: RowLayout {
        id: heading
        property string icon
        property string text
        spacing: Ui.dp(8)
        MaterialIcon { name: heading.icon; size: 22; color: page.accent }
        Text {
            text: heading.text
            textFormat: Text.PlainText
            font.pixelSize: Ui.sp(page.bySize(20, 18, 17))
            font.bold: true
            color: page.tones.text
        }
    }

    component TopicHeader: Rectangle {
        id: topicHeader
        property var topic
        property int pageIndex
        readonly property color deep: DesignTokens.readable(DesignTokens.primary, FixedColors.white, 4.5)
        objectName: "grammarDetailHeader-" + topicHeader.pageIndex
        Layout.fillWidth: true
        implicitHeight: headerColumn.implicitHeight + Ui.dp(page.bySize(48, 40, 32))
        radius: Ui.dp(20)
        gradient: Gradient {
            orientation: Gradient.Horizontal
            GradientStop { position: 0; color: topicHeader.deep }
            GradientStop { position: 1; color: Qt.darker(topicHeader.deep, 1.15) }
        }
        ColumnLayout {
            id: headerColumn
            anchors { left: parent.left; right: parent.right; top: parent.top; margins: Ui.dp(page.bySize(24, 20, 16)) }
            spacing: Ui.dp(10)
            RowLayout {
                Layout.fillWidth: true
                spacing: Ui.dp(10)
                Text {
                    Layout.fillWidth: true
                    text: topicHeader.topic.title
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    font.pixelSize: Ui.sp(page.bySize(32, 28, 24))
                    font.weight: Font.Black
                    font.letterSpacing: 1.5
                    color: FixedColors.white
                }
                Rectangle {
                    implicitWidth: headerStars.implicitWidth + Ui.dp(16)
                    implicitHeight: headerStars.implicitHeight + Ui.dp(8)
                    radius: height / 2
                    color: Qt.rgba(1, 1, 1, 0.18)
                    StarRow {
                        id: headerStars
                        anchors.centerIn: parent
                        spacing: 1
                        filled: topicHeader.topic.difficulty
                        filledColor: FixedColors.white
                    }
                }
            }
            Text {
                Layout.fillWidth: true
                text: topicHeader.topic.subtitle
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                font.pixelSize: Ui.sp(16)
                font.bold: true
                color: FixedColors.white
            }
            Text {
                Layout.fillWidth: true
                text: topicHeader.topic.description
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                lineHeight: 1.4
                font.pixelSize: Ui.sp(14)
                color: FixedColors.white
            }
            RowLayout {
                Layout.fillWidth: true
                spacing: Ui.dp(10)
                Rectangle {
                    implicitWidth: categoryText.implicitWidth + Ui.dp(16)
                    implicitHeight: categoryText.implicitHeight + Ui.dp(6)
                    radius: height / 2
                    color: FixedColors.white
                    Text {
                        id: categoryText
                        anchors.centerIn: parent
                        text: topicHeader.topic.category
                        textFormat: Text.PlainText
                        font.pixelSize: Ui.sp(12)
                        font.bold: true
                        color: DesignTokens.readable(DesignTokens.primary, FixedColors.white, 4.5)
                    }
                }
                Item { Layout.fillWidth: true }
                Text {
                    objectName: "grammarDetailProgress-" + topicHeader.pageIndex
                    visible: topicHeader.topic.progress > 0
                    text: topicHeader.topic.isCompleted ? "已完成" : Math.trunc(topicHeader.topic.progress * 100) + "%"
                    textFormat: Text.PlainText
                    font.pixelSize: Ui.sp(13)
                    font.bold: true
                    color: FixedColors.white
                }
                Rectangle {
                    visible: topicHeader.topic.progress > 0
                    Layout.preferredWidth: Ui.dp(page.bySize(120, 100, 80))
                    Layout.preferredHeight: Ui.dp(6)
                    radius: height / 2
                    color: Qt.rgba(1, 1, 1, 0.3)
                    Rectangle {
                        objectName: "grammarDetailBar-" + topicHeader.pageIndex
                        height: parent.height
                        width: parent.width * Math.min(topicHeader.topic.progress, 1)
                        radius: height / 2
                        color: FixedColors.white
                    }
                }
            }
        }
    }

    component KeyPoints: Panel {
        id: keyPoints
        property var topic
        property int pageIndex
        Heading { icon: "lightbulb"; text: "核心要点" }
        Repeater {
            model: keyPoints.topic.keyPoints
            RowLayout {
                required property string modelData
                Layout.fillWidth: true
                spacing: Ui.dp(10)
                Rectangle {
                    Layout.alignment: Qt.AlignTop
                    Layout.topMargin: Ui.dp(8)
                    implicitWidth: Ui.dp(6)
                    implicitHeight: Ui.dp(6)
                    radius: width / 2
                    color: DesignTokens.primary
                }
                Text {
                    Layout.fillWidth: true
                    text: parent.modelData
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    lineHeight: 1.4
                    font.pixelSize: Ui.sp(15)
                    color: page.tones.textSoft
                }
            }
        }
    }

    component Rules: ColumnLayout {
        id: rules
        property var topic
        property int pageIndex
        spacing: Ui.dp(12)
        Heading { icon: "menu_book"; text: "语法规则" }
        Repeater {
            model: rules.topic.rules
            // The first rules stand on screen; the rest come a frame later.
            LaterLoader {
                id: ruleSlot
                required property var modelData
                required property int index
                Layout.fillWidth: true
                eager: index < 2
                sourceComponent: RuleCard { rule: ruleSlot.modelData; index: ruleSlot.index; pageIndex: rules.pageIndex }
            }
        }
    }

    component RuleCard: Panel {
        id: ruleCard
        property var rule
        property int index
        property int pageIndex
        objectName: "grammarRule-" + pageIndex + "-" + index
        RowLayout {
            spacing: Ui.dp(10)
            Rectangle {
                implicitWidth: Ui.dp(32)
                implicitHeight: Ui.dp(32)
                radius: width / 2
                color: Qt.tint(page.tones.card, DesignTokens.withOpacity(DesignTokens.primary, 0.15))
                MaterialIcon { anchors.centerIn: parent; name: "book"; size: 18; color: DesignTokens.readable(DesignTokens.primary, parent.color, 3) }
            }
            Text {
                Layout.fillWidth: true
                text: ruleCard.rule.title
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                font.pixelSize: Ui.sp(16)
                font.bold: true
                color: page.tones.text
            }
        }
        Text {
            Layout.fillWidth: true
            Layout.leftMargin: Ui.dp(42)
            text: ruleCard.rule.description
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            lineHeight: 1.4
            font.pixelSize: Ui.sp(14)
            color: page.tones.textSoft
        }
        Rectangle {
            objectName: "grammarRuleLines-" + ruleCard.pageIndex + "-" + ruleCard.index
            visible: ruleCard.rule.examples.length > 0
            Layout.fillWidth: true
            Layout.leftMargin: Ui.dp(42)
            implicitHeight: linesColumn.implicitHeight + Ui.dp(20)
            radius: Ui.dp(10)
            color: page.tones.panel
            ColumnLayout {
                id: linesColumn
                anchors { left: parent.left; right: parent.right; top: parent.top; margins: Ui.dp(10) }
                spacing: Ui.dp(6)
                Repeater {
                    model: ruleCard.rule.examples
                    RowLayout {
                        id: line
                        required property string modelData
                        Layout.fillWidth: true
                        spacing: Ui.dp(6)
                        Text {
                            Layout.alignment: Qt.AlignTop
                            text: "• "
                            textFormat: Text.PlainText
                            font.pixelSize: Ui.sp(15)
                            font.bold: true
                            color: DesignTokens.readable(DesignTokens.primary, page.tones.panel, 4.5)
                        }
                        ClickableText {
                            Layout.fillWidth: true
                            text: line.modelData
                            font.pixelSize: Ui.sp(15)
                            font.italic: true
                            color: page.tones.text
                            reachedByKeys: true
                            onWordTap: word => page.lookUp(word)
                        }
                        // At the top, as the bullet: a row that wraps keeps it by its first line.
                        AudioPlayButton {
                            Layout.alignment: Qt.AlignTop
                            size: Ui.dp(page.bySize(32, 28, 26))
                            onTapped: if (page.controller) page.controller.playExampleAudio(line.modelData)
                        }
                    }
                }
            }
        }
    }

    component Examples: ColumnLayout {
        id: examples
        property var topic
        property int pageIndex
        spacing: Ui.dp(12)
        Heading { icon: "format_quote"; text: "例句解析" }
        Repeater {
            model: examples.topic.examples
            Rectangle {
                id: exampleCard
                required property var modelData
                required property int index
                readonly property clickableLayout layout: GrammarText.layout(modelData.russian, modelData.highlights,
                    page.tones.text, DesignTokens.readable(DesignTokens.primary, page.tones.card, 4.5),
                    Qt.tint(page.tones.card, DesignTokens.withOpacity(DesignTokens.primary, 0.3)))
                objectName: "grammarExample-" + examples.pageIndex + "-" + index
                Layout.fillWidth: true
                implicitHeight: exampleColumn.implicitHeight
                radius: Ui.dp(16)
                color: page.tones.card
                border.color: page.tones.outline
                clip: true
                ColumnLayout {
                    id: exampleColumn
                    anchors { left: parent.left; right: parent.right; top: parent.top }
                    spacing: 0
                    RowLayout {
                        Layout.fillWidth: true
                        Layout.margins: Ui.dp(16)
                        spacing: Ui.dp(12)
                        ColumnLayout {
                            Layout.fillWidth: true
                            spacing: Ui.dp(6)
                            TappableText {
                                objectName: "grammarExampleText"
                                Layout.fillWidth: true
                                layout: exampleCard.layout
                                plainText: exampleCard.modelData.russian
                                wrapMode: Text.Wrap
                                font.family: "Roboto"
                                font.pixelSize: Ui.sp(page.bySize(20, 19, 18))
                                font.bold: true
                                color: page.tones.text
                                onWordActivated: word => page.lookUp(word)
                            }
                            Text {
                                Layout.fillWidth: true
                                text: exampleCard.modelData.chinese
                                textFormat: Text.PlainText
                                wrapMode: Text.Wrap
                                font.pixelSize: Ui.sp(15)
                                color: page.tones.textSoft
                            }
                        }
                        AudioPlayButton {
                            objectName: "grammarExampleSpeak-" + examples.pageIndex + "-" + exampleCard.index
                            Layout.alignment: Qt.AlignTop
                            size: Ui.dp(page.bySize(40, 36, 32))
                            onTapped: if (page.controller) page.controller.playExampleAudio(exampleCard.modelData.russian)
                        }
                    }
                    Rectangle {
                        objectName: "grammarExampleNote-" + examples.pageIndex + "-" + exampleCard.index
                        visible: exampleCard.modelData.explanation.length > 0
                        Layout.fillWidth: true
                        implicitHeight: noteRow.implicitHeight + Ui.dp(20)
                        color: "transparent"

                        // The note's panel, its lower corners cut by the card's rounded
                        // ones (the card's clip cuts square).
                        RoundedFill {
                            anchors.fill: parent
                            radius: exampleCard.radius
                            topLeftRadius: 0
                            topRightRadius: 0
                            fillColor: page.tones.panel
                        }
                        RowLayout {
                            id: noteRow
                            anchors { left: parent.left; right: parent.right; verticalCenter: parent.verticalCenter; margins: Ui.dp(16) }
                            spacing: Ui.dp(8)
                            MaterialIcon { Layout.alignment: Qt.AlignTop; name: "lightbulb"; size: 18; color: DesignTokens.readable(DesignTokens.primary, page.tones.panel, 3) }
                            Text {
                                Layout.alignment: Qt.AlignTop
                                text: "解析"
                                textFormat: Text.PlainText
                                font.pixelSize: Ui.sp(13)
                                font.bold: true
                                color: DesignTokens.readable(DesignTokens.primary, page.tones.panel, 4.5)
                            }
                            Text {
                                Layout.fillWidth: true
                                text: exampleCard.modelData.explanation
                                textFormat: Text.PlainText
                                wrapMode: Text.Wrap
                                font.pixelSize: Ui.sp(13)
                                color: page.tones.textSoft
                            }
                        }
                    }
                }
            }
        }
    }

    component Actions: ColumnLayout {
        id: actions
        property var topic
        property int pageIndex
        spacing: Ui.dp(12)
        ActionButton {
            objectName: "grammarStartTest-" + actions.pageIndex
            icon: "quiz"
            label: "开始测试"
            filled: true
            onTapped: page.openTest(actions.topic.id)
        }
        ActionButton {
            objectName: "grammarMarkDone-" + actions.pageIndex
            visible: !actions.topic.isCompleted
            icon: "check"
            label: "标记为完成"
            onTapped: if (page.controller) page.controller.completeTopic(actions.topic.id)
        }
    }

    component ActionButton: TapArea {
        id: action
        property string icon
        property string label
        property bool filled
        readonly property color deep: DesignTokens.readable(DesignTokens.primary, filled ? FixedColors.white : page.tones.card, 4.5)
        Layout.fillWidth: true
        implicitHeight: Ui.dp(52)
        ringRadius: Ui.dp(14)
        Rectangle {
            anchors.fill: parent
            radius: Ui.dp(14)
            color: action.filled ? action.deep : page.tones.card
            border.width: action.filled ? 0 : 2
            border.color: action.deep
        }
        RowLayout {
            anchors.centerIn: parent
            spacing: Ui.dp(8)
            MaterialIcon { name: action.icon; size: 22; color: action.filled ? FixedColors.white : action.deep }
            Text {
                text: action.label
                textFormat: Text.PlainText
                font.pixelSize: Ui.sp(16)
                font.bold: true
                color: action.filled ? FixedColors.white : action.deep
            }
        }
    }

    // A scope, so the pager turns to the topic that Tab has moved into.
    component TopicView: FocusScope {
        id: view
        required property var modelData
        required property int index
        readonly property var topic: modelData
        width: pager.width
        height: pager.height
        onActiveFocusChanged: if (activeFocus) pager.currentIndex = index

        Loader {
            anchors.fill: parent
            sourceComponent: page.wide ? wideLayout : narrowLayout
        }

        Component {
            id: narrowLayout
            Flickable {
                id: scroll
                objectName: "grammarDetailColumn-" + view.index
                contentHeight: narrowColumn.implicitHeight + Ui.dp(32)
                boundsBehavior: Flickable.StopAtBounds
                flickableDirection: Flickable.VerticalFlick
                clip: true
                ScrollBar.vertical: ScrollBar {}
                // A word or button reached by Tab is scrolled into view.
                KeyScroller { flickable: scroll }
                ColumnLayout {
                    id: narrowColumn
                    x: Ui.dp(16)
                    y: Ui.dp(16)
                    width: scroll.width - Ui.dp(32)
                    spacing: Ui.dp(20)
                    TopicHeader { topic: view.topic; pageIndex: view.index }
                    KeyPoints { topic: view.topic; pageIndex: view.index }
                    Rules { Layout.fillWidth: true; topic: view.topic; pageIndex: view.index }
                    // Below the fold: a frame after the topic shows.
                    LaterLoader {
                        Layout.fillWidth: true
                        sourceComponent: Examples { topic: view.topic; pageIndex: view.index }
                    }
                    Actions { Layout.fillWidth: true; topic: view.topic; pageIndex: view.index }
                }
            }
        }

        Component {
            id: wideLayout
            RowLayout {
                objectName: "grammarDetailColumns-" + view.index
                spacing: 0
                Flickable {
                    id: info
                    objectName: "grammarDetailInfo-" + view.index
                    Layout.fillWidth: true
                    Layout.fillHeight: true
                    Layout.preferredWidth: 2
                    contentHeight: infoColumn.implicitHeight + Ui.dp(48)
                    boundsBehavior: Flickable.StopAtBounds
                    flickableDirection: Flickable.VerticalFlick
                    clip: true
                    ScrollBar.vertical: ScrollBar {}
                    KeyScroller { flickable: info }
                    ColumnLayout {
                        id: infoColumn
                        x: Ui.dp(24)
                        y: Ui.dp(24)
                        width: info.width - Ui.dp(48)
                        spacing: Ui.dp(20)
                        TopicHeader { topic: view.topic; pageIndex: view.index }
                        KeyPoints { topic: view.topic; pageIndex: view.index }
                        Actions { Layout.fillWidth: true; topic: view.topic; pageIndex: view.index }
                    }
                }
                Rectangle {
                    objectName: "grammarDetailSide-" + view.index
                    Layout.fillWidth: true
                    Layout.fillHeight: true
                    Layout.preferredWidth: 3
                    color: page.tones.scaffold
                    Rectangle { anchors { left: parent.left; top: parent.top; bottom: parent.bottom } width: 1; color: page.tones.outline }
                    Flickable {
                        id: side
                        anchors.fill: parent
                        contentHeight: sideColumn.implicitHeight + Ui.dp(48)
                        boundsBehavior: Flickable.StopAtBounds
                        flickableDirection: Flickable.VerticalFlick
                        clip: true
                        ScrollBar.vertical: ScrollBar {}
                        KeyScroller { flickable: side }
                        ColumnLayout {
                            id: sideColumn
                            x: Ui.dp(24)
                            y: Ui.dp(24)
                            width: side.width - Ui.dp(48)
                            spacing: Ui.dp(24)
                            Rules { Layout.fillWidth: true; topic: view.topic; pageIndex: view.index }
                            LaterLoader {
                                Layout.fillWidth: true
                                sourceComponent: Examples { topic: view.topic; pageIndex: view.index }
                            }
                        }
                    }
                }
            }
        }
    }
}
