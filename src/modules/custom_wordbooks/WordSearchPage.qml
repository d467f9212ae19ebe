import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Queyan.Framework
import Queyan.Design
import Queyan.Widgets
import Queyan.Domain.Wordbook
import Queyan.CustomWordbooks

// Finding words for one custom word book (`book`), one at a time or a list
// at once, and adding the ticked ones. Mode, query, results and selection
// are the registered CustomWordbookController's, so they wait for the next
// visit. Wider than 600 the input stands in a column beside the results.
Page {
    id: page
    objectName: "wordSearchPage"

    // The customWordbookRow to fill.
    property var book: undefined

    readonly property CustomWordbookController controller: Registry.find("CustomWordbookController")
    readonly property bool isTablet: CustomWordbookViews.isTabletWidth(page.Window.width)
    readonly property bool batchMode: controller !== null && controller.isBatchMode
    readonly property int selectedCount: controller ? controller.selection.count : 0
    readonly property int resultCount: controller ? controller.results.count : 0
    readonly property bool searching: controller !== null && controller.isSearching
    readonly property string query: controller ? controller.searchQuery : ""
    readonly property bool dark: ThemeService.isDarkMode
    readonly property real gap: Ui.dp(isTablet ? 20 : 16)

    background: AppBackground {}

    WordSearchFlows { id: flows }


    component CountPill: Rectangle {
        id: pill
        property int count: 0
        property bool filled: false
        implicitWidth: pillText.implicitWidth + Ui.dp(16)
        implicitHeight: Ui.dp(26)
        radius: height / 2
        color: filled ? DesignTokens.primary : DesignTokens.withOpacity(DesignTokens.primary, 0.12)
        Text {
            id: pillText
            objectName: "pillText"
            anchors.centerIn: parent
            text: "已选 " + pill.count
            textFormat: Text.PlainText
            color: pill.filled ? "white" : DesignTokens.primaryText
            font.pixelSize: Ui.sp(12)
            font.bold: true
        }
    }

    header: UnifiedAppBar {
        objectName: "wordSearchAppBar"
        title: "添加单词"
        leading: MaterialIcon { name: "search"; size: 20; color: "white" }
        actions: [
            Item {
                objectName: "appBarSelectedPill"
                visible: page.selectedCount > 0
                implicitWidth: visible ? barPill.implicitWidth + Ui.dp(8) : 0
                implicitHeight: Ui.dp(36)
                CountPill { id: barPill; objectName: "appBarPill"; anchors.verticalCenter: parent.verticalCenter; count: page.selectedCount; filled: true }
            }
        ]
    }

    Rectangle {
        id: bottomBar
        objectName: "wordSearchBottomBar"
        z: 1
        anchors { left: parent.left; right: parent.right; bottom: parent.bottom }
        visible: page.selectedCount > 0
        height: bottomRow.implicitHeight + Ui.dp(24)
        color: AppColor.themeCardColor
        border.width: 1
        border.color: AppColor.themeBorderColor
        RowLayout {
            id: bottomRow
            anchors { left: parent.left; right: parent.right; verticalCenter: parent.verticalCenter; margins: page.gap }
            spacing: Ui.dp(12)
            Button {
                id: clearButton
                objectName: "clearSelectionButton"
                Layout.preferredWidth: (bottomRow.width - bottomRow.spacing) / 3
                Layout.preferredHeight: Ui.dp(48)
                background: Rectangle {
                    radius: Ui.dp(12)
                    color: "transparent"
                    border.width: 2
                    border.color: DesignTokens.primary
                }
                contentItem: Text {
                    text: "清空 (" + page.selectedCount + ")"
                    textFormat: Text.PlainText
                    color: DesignTokens.primaryText
                    font.pixelSize: Ui.sp(15)
                    font.bold: true
                    horizontalAlignment: Text.AlignHCenter
                    verticalAlignment: Text.AlignVCenter
                    elide: Text.ElideRight
                }
                onClicked: page.controller.clearSelectedWords()
                Keys.onReturnPressed: clicked()
                Keys.onEnterPressed: clicked()
                FocusRing { shown: parent.visualFocus; cornerRadius: Ui.dp(12) }
            }
            Button {
                id: addButton
                objectName: "addSelectionButton"
                Layout.fillWidth: true
                Layout.preferredHeight: Ui.dp(48)
                enabled: page.controller !== null && !page.controller.isLoading
                background: Rectangle { radius: Ui.dp(12); color: DesignTokens.primary; opacity: addButton.enabled ? 1 : 0.6 }
                contentItem: Text {
                    text: "添加到词书 (" + page.selectedCount + ")"
                    textFormat: Text.PlainText
                    color: "white"
                    font.pixelSize: Ui.sp(15)
                    font.bold: true
                    horizontalAlignment: Text.AlignHCenter
                    verticalAlignment: Text.AlignVCenter
                    elide: Text.ElideRight
                }
                onClicked: page.controller.addSelectedTo(page.book ? page.book.id : "")
                Keys.onReturnPressed: clicked()
                Keys.onEnterPressed: clicked()
                FocusRing { shown: parent.visualFocus; cornerRadius: Ui.dp(12) }
            }
        }
    }

    component ModeButton: Rectangle {
        id: mode
        property string label
        property string icon
        property bool current: false
        signal chosen()
        Layout.fillWidth: true
        implicitHeight: Ui.dp(44)
        radius: Ui.dp(12)
        color: current ? DesignTokens.withOpacity(DesignTokens.primary, 0.12) : "transparent"
        border.width: current ? 2 : 1
        border.color: current ? DesignTokens.primary : AppColor.themeBorderColor
        Row {
            anchors.centerIn: parent
            spacing: Ui.dp(6)
            MaterialIcon {
                anchors.verticalCenter: parent.verticalCenter
                name: mode.icon; size: 18
                color: mode.current ? DesignTokens.iconOn(DesignTokens.primary, page.dark) : AppColor.themeSecondaryTextColor
            }
            Text {
                anchors.verticalCenter: parent.verticalCenter
                text: mode.label
                textFormat: Text.PlainText
                color: mode.current ? DesignTokens.primaryText : AppColor.themeTextColor
                font.pixelSize: Ui.sp(14)
                font.weight: mode.current ? Font.DemiBold : Font.Normal
            }
        }
        TapArea {
            anchors.fill: parent
            ringRadius: mode.radius
            Accessible.name: mode.label
            onTapped: mode.chosen()
        }
    }

    // The heading, the mode switch and, in single mode, the input and its hint.
    component SearchArea: Rectangle {
        id: area
        implicitHeight: areaColumn.implicitHeight + 2 * page.gap
        radius: Ui.dp(16)
        color: AppColor.themeCardColor
        border.width: 1
        border.color: AppColor.themeBorderColor

        ColumnLayout {
            id: areaColumn
            anchors { left: parent.left; right: parent.right; top: parent.top; margins: page.gap }
            spacing: Ui.dp(12)

            RowLayout {
                spacing: Ui.dp(8)
                MaterialIcon { name: "search"; size: 22; color: DesignTokens.iconOn(DesignTokens.primary, page.dark) }
                Text {
                    text: "搜索单词"
                    textFormat: Text.PlainText
                    color: AppColor.themeTextColor
                    font.pixelSize: Ui.sp(page.isTablet ? 18 : 16)
                    font.bold: true
                }
            }

            RowLayout {
                Layout.fillWidth: true
                spacing: Ui.dp(12)
                ModeButton {
                    objectName: "singleModeButton"
                    label: "单个搜索"; icon: "search"
                    current: !page.batchMode
                    onChosen: page.controller.setBatchMode(false)
                }
                ModeButton {
                    objectName: "batchModeButton"
                    label: "批量导入"; icon: "upload"
                    current: page.batchMode
                    onChosen: page.controller.setBatchMode(true)
                }
            }

            Loader {
                id: searchBarLoader
                objectName: "singleInput"
                Layout.fillWidth: true
                active: !page.batchMode
                visible: active
                sourceComponent: ColumnLayout {
                    spacing: Ui.dp(8)
                    // The input takes the keyboard whenever it appears (opening, a layout or mode switch).
                    Component.onCompleted: searchBar.focusInput()
                    UnifiedSearchBar {
                        id: searchBar
                        objectName: "wordSearchBar"
                        Layout.fillWidth: true
                        horizontalMargin: 0
                        verticalMargin: Ui.dp(4)
                        initialText: page.controller ? page.controller.searchQuery : ""
                        hintText: "搜索俄语单词或中文词汇"
                        showSearchButton: true
                        showRefreshButton: false
                        inputFormatters: [WordbookInputFormatter {}]
                        onChanged: text => flows.inputChanged(text)
                        onSearch: flows.submit()
                        onClear: {
                            flows.clearInput()
                            // Typing goes on in the emptied field.
                            Qt.callLater(searchBar.focusInput)
                        }
                    }
                    Loader {
                        objectName: "inputHint"
                        readonly property string kind: flows.inputHint(page.query)
                        Layout.fillWidth: true
                        active: kind !== ""
                        visible: active
                        sourceComponent: kind === "english" ? englishNotice : typeLabel
                    }
                }
            }
        }
    }

    Component {
        id: englishNotice
        Rectangle {
            objectName: "englishNotice"
            readonly property color tone: FixedColors.amber53
            implicitHeight: noticeRow.implicitHeight + Ui.dp(16)
            radius: Ui.dp(10)
            color: DesignTokens.withOpacity(tone, 0.14)
            border.width: 1
            border.color: DesignTokens.withOpacity(tone, 0.5)
            RowLayout {
                id: noticeRow
                anchors { left: parent.left; right: parent.right; verticalCenter: parent.verticalCenter; margins: Ui.dp(10) }
                spacing: Ui.dp(8)
                MaterialIcon { name: "info_outline"; size: 18; color: DesignTokens.iconOn(parent.parent.tone, page.dark) }
                Text {
                    objectName: "englishNoticeText"
                    Layout.fillWidth: true
                    text: "不支持英文搜索，请输入俄语或中文"
                    textFormat: Text.PlainText
                    color: DesignTokens.textOn(FixedColors.amber53, page.dark)
                    font.pixelSize: Ui.sp(13)
                    wrapMode: Text.Wrap
                }
            }
        }
    }

    Component {
        id: typeLabel
        Item {
            implicitHeight: label.implicitHeight
            Rectangle {
                id: label
                implicitWidth: labelRow.implicitWidth + Ui.dp(16)
                implicitHeight: Ui.dp(26)
                radius: Ui.dp(8)
                color: DesignTokens.withOpacity(DesignTokens.primary, 0.12)
                Row {
                    id: labelRow
                    anchors.centerIn: parent
                    spacing: Ui.dp(4)
                    MaterialIcon { anchors.verticalCenter: parent.verticalCenter; name: "check_circle_outline"; size: 14; color: DesignTokens.iconOn(DesignTokens.primary, page.dark) }
                    Text {
                        objectName: "inputTypeLabel"
                        anchors.verticalCenter: parent.verticalCenter
                        text: flows.inputHint(page.query) === "russian" ? "俄语搜索" : "中文搜索"
                        textFormat: Text.PlainText
                        color: DesignTokens.primaryText
                        font.pixelSize: Ui.sp(12)
                        font.weight: Font.Medium
                    }
                }
            }
        }
    }

    // Searching, the found words, or what to do next.
    component ResultsPanel: Item {
        id: panel
        readonly property string shown: page.searching ? "searching" : page.resultCount > 0 ? "results" : "empty"

        LoadingAnimation {
            objectName: "searchingIndicator"
            anchors.centerIn: parent
            visible: panel.shown === "searching"
            type: LoadingType.Gif
            size: LoadingSize.Medium
            text: "搜索中..."
        }

        ListView {
            id: resultList
            objectName: "searchResultList"
            // Cards are made as they scroll in, not ahead: a list that a search empties
            // leaves no card half made.
            cacheBuffer: 0
            anchors.fill: parent
            visible: panel.shown === "results"
            clip: true
            spacing: Ui.dp(10)
            leftMargin: page.gap
            rightMargin: page.gap
            bottomMargin: page.gap
            model: page.controller ? page.controller.results : null
            header: Item {
                width: resultList.width - 2 * page.gap
                implicitHeight: headerRow.implicitHeight + Ui.dp(16)
                // The count, then the pills; on a narrow panel the pills go to a second line.
                Flow {
                    id: headerRow
                    anchors { left: parent.left; right: parent.right; verticalCenter: parent.verticalCenter }
                    spacing: Ui.dp(8)
                    Row {
                        height: Ui.dp(30)
                        spacing: Ui.dp(8)
                        MaterialIcon { anchors.verticalCenter: parent.verticalCenter; name: "info_outline"; size: 18; color: DesignTokens.iconOn(DesignTokens.primary, page.dark) }
                        Text {
                            objectName: "foundCount"
                            anchors.verticalCenter: parent.verticalCenter
                            text: "找到 " + page.resultCount + " 个单词"
                            textFormat: Text.PlainText
                            color: AppColor.themeTextColor
                            font.pixelSize: Ui.sp(14)
                            font.weight: Font.Medium
                        }
                    }
                    Rectangle {
                        id: selectAll
                        objectName: "selectAllPill"
                        readonly property bool all: page.controller !== null && page.controller.isAllSelected
                        implicitWidth: selectAllRow.implicitWidth + Ui.dp(20)
                        implicitHeight: Ui.dp(30)
                        radius: height / 2
                        color: all ? DesignTokens.primary : DesignTokens.withOpacity(DesignTokens.primary, 0.12)
                        Row {
                            id: selectAllRow
                            anchors.centerIn: parent
                            spacing: Ui.dp(4)
                            MaterialIcon {
                                anchors.verticalCenter: parent.verticalCenter
                                name: selectAll.all ? "check_box" : "check_box_outline_blank"; size: 16
                                color: selectAll.all ? "white" : DesignTokens.iconOn(DesignTokens.primary, page.dark)
                            }
                            Text {
                                objectName: "selectAllText"
                                anchors.verticalCenter: parent.verticalCenter
                                text: selectAll.all ? "取消全选" : "全选"
                                textFormat: Text.PlainText
                                color: selectAll.all ? "white" : DesignTokens.primaryText
                                font.pixelSize: Ui.sp(13)
                                font.weight: Font.Medium
                            }
                        }
                        TapArea {
                            objectName: "selectAllTap"
                            anchors.fill: parent
                            ringRadius: selectAll.radius
                            Accessible.name: selectAll.all ? "取消全选" : "全选"
                            onTapped: page.controller.toggleSelectAll()
                        }
                    }
                    CountPill { objectName: "headerSelectedPill"; visible: page.selectedCount > 0; count: page.selectedCount }
                }
            }
            delegate: WordCard {
                required property int index
                required property ruzezonWordRow modelData
                objectName: "resultCard" + index
                width: resultList.width - 2 * page.gap
                word: modelData
                isTablet: page.isTablet
                selected: page.selectedCount >= 0 && page.controller.isSelected(modelData)
                onTapped: selected ? page.controller.removeWordFromSelection(modelData) : page.controller.addWordToSelection(modelData)
            }
        }

        ColumnLayout {
            objectName: "searchEmptyState"
            visible: panel.shown === "empty"
            anchors.centerIn: parent
            width: Math.min(parent.width - 2 * page.gap, Ui.dp(360))
            spacing: Ui.dp(10)
            readonly property bool typed: page.batchMode ? (page.controller !== null && page.controller.batchInput !== "") : page.query !== ""
            Rectangle {
                Layout.alignment: Qt.AlignHCenter
                implicitWidth: Ui.dp(80); implicitHeight: Ui.dp(80); radius: width / 2
                color: DesignTokens.withOpacity(DesignTokens.primary, 0.1)
                MaterialIcon { anchors.centerIn: parent; name: "search"; size: 40; color: DesignTokens.iconOn(DesignTokens.primary, page.dark) }
            }
            Text {
                objectName: "emptyTitle"
                Layout.fillWidth: true
                horizontalAlignment: Text.AlignHCenter
                text: parent.typed ? "未找到相关单词" : page.batchMode ? "输入单词进行批量搜索" : "输入关键词开始搜索，推荐输入俄语"
                textFormat: Text.PlainText
                color: AppColor.themeTextColor
                font.pixelSize: Ui.sp(16)
                font.weight: Font.Medium
                wrapMode: Text.Wrap
            }
            Text {
                objectName: "emptyHint"
                Layout.fillWidth: true
                horizontalAlignment: Text.AlignHCenter
                visible: parent.typed
                text: page.batchMode ? "请检查输入的单词是否正确" : "尝试使用其他关键词搜索"
                textFormat: Text.PlainText
                color: AppColor.themeSecondaryTextColor
                font.pixelSize: Ui.sp(13)
                wrapMode: Text.Wrap
            }
        }
    }

    Component {
        id: batchColumn
        ColumnLayout {
            spacing: page.gap
            BatchInputArea {
                Layout.fillWidth: true
                controller: page.controller
                wordbook: page.book
                isTablet: page.isTablet
            }
        }
    }

    // Room to scroll the input column's end clear of the bottom bar.
    component BarSpace: Item {
        Layout.fillWidth: true
        visible: page.selectedCount > 0
        implicitHeight: visible ? Ui.dp(80) : 0
    }

    Loader {
        id: body
        objectName: "wordSearchBody"
        anchors { left: parent.left; right: parent.right; top: parent.top; bottom: bottomBar.visible ? bottomBar.top : parent.bottom }
        sourceComponent: page.isTablet ? tabletBody : phoneBody
    }

    Component {
        id: phoneBody
        ColumnLayout {
            spacing: 0
            SearchArea {
                objectName: "searchArea"
                Layout.fillWidth: true
                Layout.margins: page.gap
                Layout.bottomMargin: Ui.dp(8)
            }
            ResultsPanel {
                objectName: "resultsPanel"
                visible: !page.batchMode
                Layout.fillWidth: true
                Layout.fillHeight: true
            }
            Flickable {
                id: phoneBatch
                objectName: "batchColumn"
                visible: page.batchMode
                Layout.fillWidth: true
                Layout.fillHeight: true
                clip: true
                contentHeight: phoneBatchColumn.implicitHeight + page.gap
                boundsBehavior: Flickable.StopAtBounds
                ColumnLayout {
                    id: phoneBatchColumn
                    x: page.gap
                    width: phoneBatch.width - 2 * page.gap
                    spacing: page.gap
                    Loader { Layout.fillWidth: true; active: page.batchMode; sourceComponent: batchColumn }
                    BarSpace {}
                }
            }
        }
    }

    Component {
        id: tabletBody
        RowLayout {
            spacing: 0
            Flickable {
                id: leftColumn
                objectName: "inputColumn"
                Layout.preferredWidth: Ui.dp(420)
                Layout.fillHeight: true
                clip: true
                contentHeight: leftContent.implicitHeight + 2 * page.gap
                boundsBehavior: Flickable.StopAtBounds
                ColumnLayout {
                    id: leftContent
                    x: page.gap
                    y: page.gap
                    width: leftColumn.width - 2 * page.gap
                    spacing: page.gap
                    SearchArea { objectName: "searchArea"; Layout.fillWidth: true }
                    Loader { Layout.fillWidth: true; active: page.batchMode; visible: active; sourceComponent: batchColumn }
                    BarSpace {}
                }
            }
            Rectangle { Layout.preferredWidth: 1; Layout.fillHeight: true; color: AppColor.themeBorderColor }
            ColumnLayout {
                Layout.fillWidth: true
                Layout.fillHeight: true
                spacing: 0
                RowLayout {
                    Layout.fillWidth: true
                    Layout.margins: page.gap
                    spacing: Ui.dp(8)
                    MaterialIcon { name: "list"; size: 22; color: DesignTokens.iconOn(DesignTokens.primary, page.dark) }
                    Text {
                        objectName: "resultsHeading"
                        Layout.fillWidth: true
                        text: page.batchMode ? "批量搜索结果" : "搜索结果"
                        textFormat: Text.PlainText
                        color: AppColor.themeTextColor
                        font.pixelSize: Ui.sp(17)
                        font.bold: true
                    }
                }
                ResultsPanel {
                    objectName: "resultsPanel"
                    Layout.fillWidth: true
                    Layout.fillHeight: true
                }
            }
        }
    }
}
