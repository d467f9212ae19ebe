import QtQuick
import QtQuick.Controls
import Queyan.Framework
import Queyan.Platform
import Queyan.Design
import Queyan.Widgets
import Queyan.Domain.Morphology
import Queyan.Morphology

// One Ruzezon word analysed: the search field, then the morphology panel and
// the result cards. Wide bodies split into the search pane and the result
// pane. Everything shown comes from the controller, so a resize loses nothing.
Page {
    id: page
    objectName: "morphologyAnalysisPage"

    readonly property MorphologyAnalysisController controller: Registry.find("MorphologyAnalysisController")
    readonly property bool dark: ThemeService.isDarkMode
    readonly property color primary: DesignTokens.primaryText
    readonly property bool loading: !!controller && controller.isLoading
    readonly property bool hasAnyResult: !!controller && controller.hasAnyResult
    readonly property bool tabletLayout: (body.width > 700 && body.width > body.height) || ScreenUtils.isDesktop
    readonly property color cardColor: DesignTokens.tones.card
    readonly property color textColor: DesignTokens.tones.text
    readonly property color mutedColor: DesignTokens.tones.textMuted

    function analyzeWord(word) {
        if (!controller)
            return;
        controller.updateQuery(word);
        controller.analyze();
    }
    function showMorphologyHelpDialog() {
        helpDialog.open();
    }

    background: AppBackground {
    }

    header: UnifiedAppBar {
        title: "形态学分析"
        leading: MaterialIcon {
            name: "analytics"
            size: 20
            color: "white"
        }
        actions: [
            UnifiedAppBarButton {
                objectName: "morphologyCopyButton"
                visible: page.hasAnyResult
                icon: "content_copy"
                tooltip: "复制结果"
                onPressed: page.controller.copyResult()
            },
            UnifiedAppBarButton {
                objectName: "morphologyHelpButton"
                icon: "info_outline"
                tooltip: "帮助信息"
                onPressed: page.showMorphologyHelpDialog()
            }
        ]
    }

    MorphologyWordFieldFilter {
        id: wordFilter
    }

    Component {
        id: searchSection
        Column {
            width: parent ? parent.width : 0
            UnifiedSearchBar {
                objectName: "morphologySearchField"
                width: parent.width
                initialText: page.controller ? page.controller.query : ""
                hintText: "输入俄语单词进行形态学分析（标点符号自动过滤）"
                showSearchButton: true
                inputFormatters: [wordFilter]
                onChanged: text => {
                    if (page.controller)
                        page.controller.updateQuery(text);
                }
                onSearch: {
                    if (page.controller)
                        page.controller.analyze();
                }
            }
            SearchLoadingWidget {
                objectName: "morphologySearchLoading"
                visible: page.loading
                x: Ui.dp(20)
                text: "正在分析..."
            }
        }
    }

    Component {
        id: centerLoadingView
        Item {
            LoadingAnimation {
                objectName: "morphologyLoading"
                anchors.centerIn: parent
                width: Ui.dp(220)
                type: LoadingType.Gif
                text: "正在分析..."
            }
        }
    }

    Component {
        id: resultViewBody
        Flickable {
            id: resultFlick
            objectName: "morphologyResultView"
            contentHeight: results.implicitHeight + Ui.dp(32)
            clip: true
            boundsBehavior: Flickable.StopAtBounds
            ScrollBar.vertical: ScrollBar {
            }
            readonly property var c: page.controller
            readonly property bool hasSmart: !!c && c.smartAnalysisResult !== undefined && c.smartAnalysisResult !== null
            readonly property bool onlySmart: hasSmart && !c.declensionResult && !c.adjectiveDeclensionResult && !c.verbConjugationResult && !c.comprehensiveChangesResult
            Column {
                id: results
                x: Ui.dp(16)
                y: Ui.dp(16)
                width: resultFlick.width - Ui.dp(32)
                spacing: Ui.dp(16)
                Rectangle {
                    objectName: "morphologyPanelCard"
                    visible: resultFlick.hasSmart
                    width: parent.width
                    height: visible ? panel.implicitHeight + Ui.dp(32) : 0
                    radius: Ui.dp(16)
                    color: page.cardColor
                    border.width: 1
                    border.color: DesignTokens.tones.hairline
                    MorphologyAnalysisWidget {
                        id: panel
                        x: Ui.dp(16)
                        y: Ui.dp(16)
                        width: parent.width - Ui.dp(32)
                        smartResult: resultFlick.hasSmart ? resultFlick.c.smartAnalysisResult : null
                        rootAspectResult: resultFlick.c ? resultFlick.c.rootAspectAnalysisResult : null
                        onWordTap: word => page.analyzeWord(word)
                    }
                }
                DeclensionResultCard {
                    width: parent.width
                    result: resultFlick.c ? resultFlick.c.declensionResult : undefined
                }
                AdjectiveDeclensionResultCard {
                    width: parent.width
                    result: resultFlick.c ? resultFlick.c.adjectiveDeclensionResult : undefined
                }
                VerbConjugationResultCard {
                    width: parent.width
                    result: resultFlick.c ? resultFlick.c.verbConjugationResult : undefined
                }
                RootAspectAnalysisResultCard {
                    width: parent.width
                    result: resultFlick.c ? resultFlick.c.rootAspectAnalysisResult : undefined
                    onWordTap: word => page.analyzeWord(word)
                }
                ComprehensiveChangesResultCard {
                    width: parent.width
                    result: resultFlick.c ? resultFlick.c.comprehensiveChangesResult : undefined
                }
                Rectangle {
                    objectName: "onlySmartAnalysisNoteCard"
                    visible: resultFlick.onlySmart
                    width: parent.width
                    height: visible ? noteColumn.implicitHeight + Ui.dp(32) : 0
                    radius: Ui.dp(16)
                    color: page.cardColor
                    border.width: 1
                    border.color: DesignTokens.tones.hairline
                    Column {
                        id: noteColumn
                        x: Ui.dp(16)
                        y: Ui.dp(16)
                        width: parent.width - Ui.dp(32)
                        spacing: Ui.dp(8)
                        Row {
                            spacing: Ui.dp(8)
                            MaterialIcon {
                                name: "info_outline"
                                size: 20
                                color: page.primary
                                anchors.verticalCenter: parent.verticalCenter
                            }
                            Text {
                                textFormat: Text.PlainText
                                text: "分析说明"
                                color: page.textColor
                                font.pixelSize: Ui.sp(16)
                                font.weight: Font.DemiBold
                            }
                        }
                        Text {
                            textFormat: Text.PlainText
                            width: parent.width
                            wrapMode: Text.Wrap
                            text: "该词为副词/介词/连词等词性，通常不需要变格变位分析。智能分析结果已显示词性信息和基本特征。"
                            color: page.mutedColor
                            font.pixelSize: Ui.sp(14)
                        }
                    }
                }
            }
        }
    }

    Component {
        id: initialViewBody
        Flickable {
            objectName: "morphologyInitialView"
            contentHeight: Math.max(Ui.dp(400), initial.implicitHeight + Ui.dp(48))
            clip: true
            boundsBehavior: Flickable.StopAtBounds
            Column {
                id: initial
                x: Ui.dp(16)
                y: Ui.dp(24)
                width: parent.width - Ui.dp(32)
                spacing: Ui.dp(16)
                Rectangle {
                    anchors.horizontalCenter: parent.horizontalCenter
                    width: Ui.dp(88)
                    height: Ui.dp(88)
                    radius: Ui.dp(44)
                    color: Qt.rgba(page.primary.r, page.primary.g, page.primary.b, 0.12)
                    MaterialIcon {
                        anchors.centerIn: parent
                        name: "analytics"
                        size: 48
                        color: page.primary
                    }
                }
                Text {
                    textFormat: Text.PlainText
                    anchors.horizontalCenter: parent.horizontalCenter
                    text: "形态学分析"
                    color: page.textColor
                    font.pixelSize: Ui.sp(24)
                    font.weight: Font.Bold
                }
                Text {
                    textFormat: Text.PlainText
                    width: parent.width
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.Wrap
                    text: "输入俄语单词开始智能形态学分析"
                    color: page.mutedColor
                    font.pixelSize: Ui.sp(14)
                }
                MorphologyFeatureList {
                    width: parent.width
                }
            }
        }
    }

    Component {
        id: emptyViewBody
        Item {
            Column {
                objectName: "morphologyEmptyView"
                anchors.centerIn: parent
                spacing: Ui.dp(12)
                Rectangle {
                    anchors.horizontalCenter: parent.horizontalCenter
                    width: Ui.dp(80)
                    height: Ui.dp(80)
                    radius: Ui.dp(40)
                    color: Qt.rgba(page.primary.r, page.primary.g, page.primary.b, 0.12)
                    MaterialIcon {
                        anchors.centerIn: parent
                        name: "analytics"
                        size: 40
                        color: page.primary
                    }
                }
                Text {
                    textFormat: Text.PlainText
                    anchors.horizontalCenter: parent.horizontalCenter
                    text: "输入单词开始分析"
                    color: page.textColor
                    font.pixelSize: Ui.sp(17)
                    font.weight: Font.DemiBold
                }
                Text {
                    textFormat: Text.PlainText
                    anchors.horizontalCenter: parent.horizontalCenter
                    text: "分析结果将显示在这里"
                    color: page.mutedColor
                    font.pixelSize: Ui.sp(14)
                }
            }
        }
    }

    Item {
        id: body
        anchors.fill: parent

        // Phone: the search on top, the results under it.
        Item {
            objectName: "morphologyPhoneLayout"
            visible: !page.tabletLayout
            anchors.fill: parent
            readonly property real limitedWidth: ScreenUtils.isLargeScreen ? Math.min(width, Ui.dp(900)) : width
            Loader {
                id: phoneSearch
                x: (parent.width - width) / 2
                width: parent.limitedWidth
                active: !page.tabletLayout
                sourceComponent: searchSection
            }
            Loader {
                x: (parent.width - width) / 2
                anchors.top: phoneSearch.bottom
                anchors.bottom: parent.bottom
                width: parent.limitedWidth
                active: !page.tabletLayout
                sourceComponent: page.loading ? centerLoadingView : page.hasAnyResult ? resultViewBody : initialViewBody
            }
        }

        // Tablet: the search pane (2) beside the result pane (3).
        Row {
            objectName: "morphologyTabletLayout"
            visible: page.tabletLayout
            anchors.fill: parent
            Flickable {
                width: (parent.width - 1) * 2 / 5
                height: parent.height
                contentHeight: leftColumn.implicitHeight + Ui.dp(16)
                clip: true
                boundsBehavior: Flickable.StopAtBounds
                Column {
                    id: leftColumn
                    width: parent.width
                    spacing: Ui.dp(8)
                    Loader {
                        width: leftColumn.width
                        active: page.tabletLayout
                        sourceComponent: searchSection
                    }
                    MorphologyFeatureList {
                        objectName: "morphologyFeatureSection"
                        visible: !page.loading && !page.hasAnyResult
                        x: Ui.dp(20)
                        width: leftColumn.width - Ui.dp(40)
                    }
                }
            }
            Rectangle {
                width: 1
                height: parent.height
                color: DesignTokens.tones.separator
            }
            Loader {
                width: (parent.width - 1) * 3 / 5
                height: parent.height
                active: page.tabletLayout
                sourceComponent: page.loading ? centerLoadingView : page.hasAnyResult ? resultViewBody : emptyViewBody
            }
        }
    }

    Dialog {
        id: helpDialog
        objectName: "morphologyHelpDialog"
        parent: Overlay.overlay
        anchors.centerIn: parent
        width: Math.min(page.width - Ui.dp(48), Ui.dp(440))
        modal: true
        closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
        title: "形态学分析帮助"
        background: Rectangle {
            radius: Ui.dp(16)
            color: page.cardColor
        }
        header: Text {
            textFormat: Text.PlainText
            padding: Ui.dp(20)
            text: helpDialog.title
            color: page.textColor
            font.pixelSize: Ui.sp(18)
            font.weight: Font.DemiBold
        }
        contentItem: Flickable {
            implicitHeight: Math.min(helpText.implicitHeight, page.height * 0.5)
            contentHeight: helpText.implicitHeight
            clip: true
            Column {
                id: helpText
                width: parent.width
                spacing: Ui.dp(6)
                Repeater {
                    model: [{
                            "bold": true,
                            "text": "功能说明："
                        }, {
                            "bold": false,
                            "text": "• 智能分析：自动识别词性并展示所有相关词形变化"
                        }, {
                            "bold": false,
                            "text": "• 变格变位：支持名词、形容词、动词的完整变格变位表格"
                        }, {
                            "bold": false,
                            "text": "• 词干词族：展示词干词族关系和所有词形变化"
                        }, {
                            "bold": false,
                            "text": "• 拼写检查：提供拼写建议和语法检查功能"
                        }, {
                            "bold": true,
                            "text": "使用方法："
                        }, {
                            "bold": false,
                            "text": "1. 在搜索框中输入俄语单词（标点符号会自动过滤）"
                        }, {
                            "bold": false,
                            "text": "2. 点击搜索按钮或按回车键开始分析"
                        }, {
                            "bold": false,
                            "text": "3. 系统会自动进行智能形态学分析"
                        }, {
                            "bold": false,
                            "text": "4. 根据词性自动选择最合适的分析类型"
                        }, {
                            "bold": false,
                            "text": "5. 点击结果中的单词可以进行进一步查询"
                        }]
                    Text {
                        textFormat: Text.PlainText
                        required property var modelData
                        width: helpText.width
                        wrapMode: Text.Wrap
                        text: modelData.text
                        color: page.textColor
                        font.pixelSize: Ui.sp(14)
                        font.bold: modelData.bold
                    }
                }
            }
        }
        footer: DialogButtonBox {
            background: null
            Button {
                objectName: "morphologyHelpClose"
                flat: true
                text: "知道了"
                DialogButtonBox.buttonRole: DialogButtonBox.AcceptRole
                contentItem: Text {
                    textFormat: Text.PlainText
                    text: "知道了"
                    color: DesignTokens.tones.analysisIcon
                    font.pixelSize: Ui.sp(15)
                    font.weight: Font.DemiBold
                }
                background: Rectangle {
                    color: "transparent"
                    FocusRing {
                        cornerRadius: Ui.dp(6)
                    }
                }
            }
        }
        onOpened: footer.forceActiveFocus()
    }
}
