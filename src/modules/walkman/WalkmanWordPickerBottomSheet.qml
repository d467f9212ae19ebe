import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Queyan.Framework
import Queyan.Design
import Queyan.Widgets
import Queyan.Walkman

// The walkman's word list to jump from: the book and its figures, a search
// over the words and their meanings, and the numbered rows with the current
// word marked. Opening it fetches the rest of the book in the background;
// scrolling near the end of the full list asks for the next page too.
FocusScope {
    id: sheet

    readonly property WalkmanController controller: Registry.find("WalkmanController")
    readonly property bool dark: ThemeService.isDarkMode
    readonly property string query: filter.query

    objectName: "walkmanWordPicker"

    Component.onCompleted: {
        if (controller)
            controller.preloadAllWordsInBackground()
        Qt.callLater(() => { if (sheet) search.forceActiveFocus(Qt.TabFocusReason) })
    }

    function select(listIndex) {
        const controller = sheet.controller
        Navigator.back()
        if (controller)
            controller.jumpToWord(listIndex)
    }
    function pageIfNearEnd(view) {
        if (controller)
            controller.pickerScrolled(filter.query, view.contentY - view.originY, view.contentHeight - view.height)
    }

    WalkmanWordFilter {
        id: filter
        source: sheet.controller ? sheet.controller.words : null
    }

    // The panel: rounded at the top, cast upwards; its lower corners lie
    // below the window's edge.
    BoxShadow {
        anchors.fill: panel
        anchors.margins: -margin
        radius: panel.radius
        blurRadius: Ui.dp(20)
        offsetY: -Ui.dp(4)
        color: DesignTokens.themeShadowColor
    }
    Rectangle {
        id: panel
        anchors { left: parent.left; right: parent.right; top: parent.top; bottom: parent.bottom; bottomMargin: -radius }
        radius: Ui.dp(28)
        color: DesignTokens.tones.card
        border.width: 1
        border.color: DesignTokens.withOpacity(DesignTokens.themeBorderColor, 0.4)
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        Rectangle {
            Layout.alignment: Qt.AlignHCenter
            Layout.topMargin: Ui.dp(12)
            implicitWidth: Ui.dp(46)
            implicitHeight: Ui.dp(4)
            radius: height / 2
            color: DesignTokens.tones.handle
        }

        // The header card.
        Rectangle {
            objectName: "walkmanPickerHeader"
            Layout.fillWidth: true
            Layout.margins: Ui.dp(20)
            Layout.bottomMargin: Ui.dp(4)
            implicitHeight: headerColumn.implicitHeight + 2 * Ui.dp(18)
            radius: Ui.dp(24)
            color: DesignTokens.withOpacity(DesignTokens.primary, 0.08)
            border.width: 1
            border.color: DesignTokens.withOpacity(DesignTokens.primary, 0.15)
            ColumnLayout {
                id: headerColumn
                anchors { left: parent.left; right: parent.right; top: parent.top; margins: Ui.dp(18) }
                spacing: Ui.dp(10)
                Text {
                    objectName: "walkmanPickerTitle"
                    Layout.fillWidth: true
                    text: sheet.controller && sheet.controller.hasSelectedBook ? sheet.controller.bookName : "尚未选择词书"
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    color: AppColor.themeTextColor
                    font.pixelSize: Ui.sp(18)
                    font.bold: true
                }
                Flow {
                    Layout.fillWidth: true
                    spacing: Ui.dp(8)
                    InfoChip { icon: "album"; text: sheet.controller ? sheet.controller.learningModeLabel : "" }
                    InfoChip { icon: "auto_awesome"; text: sheet.controller ? sheet.controller.dataSourceLabel : "" }
                }
                RowLayout {
                    Layout.fillWidth: true
                    spacing: Ui.dp(10)
                    StatBadge {
                        objectName: "walkmanPickerLoaded"
                        Layout.fillWidth: true
                        Layout.preferredWidth: 1
                        label: "已加载"
                        value: sheet.controller ? String(sheet.controller.loadedWordCount) : "--"
                    }
                    StatBadge {
                        objectName: "walkmanPickerTotal"
                        Layout.fillWidth: true
                        Layout.preferredWidth: 1
                        label: "词书总量"
                        value: sheet.controller && sheet.controller.totalWordCount >= 1
                               ? String(sheet.controller.totalWordCount) : "--"
                    }
                    StatBadge {
                        objectName: "walkmanPickerCurrent"
                        Layout.maximumWidth: Ui.dp(110)
                        label: "当前单词"
                        value: sheet.controller && sheet.controller.hasCurrentWord ? sheet.controller.currentWord.word : "--"
                    }
                }
            }
        }

        UnifiedSearchBar {
            id: search
            objectName: "walkmanPickerSearch"
            Layout.fillWidth: true
            hintText: "搜索单词或中文释义"
            onChanged: text => filter.query = text
        }

        Loader {
            objectName: "walkmanPickerBody"
            Layout.fillWidth: true
            Layout.fillHeight: true
            sourceComponent: !sheet.controller ? null
                             : sheet.controller.loadedWordCount === 0
                               && (sheet.controller.isLoadingWords || sheet.controller.hasMoreData) ? loadingView
                             : filter.count === 0 ? noMatchView : listView
        }
    }

    Component {
        id: loadingView
        PageLoading { message: "正在加载单词..." }
    }

    Component {
        id: noMatchView
        Item {
            objectName: "walkmanPickerNoMatch"
            ColumnLayout {
                anchors.centerIn: parent
                width: Math.min(parent.width - 2 * Ui.dp(24), Ui.dp(420))
                spacing: Ui.dp(10)
                MaterialIcon {
                    Layout.alignment: Qt.AlignHCenter
                    name: "sentiment_dissatisfied"
                    size: 56
                    color: DesignTokens.tones.placeholder
                }
                Text {
                    objectName: "walkmanPickerNoMatchText"
                    Layout.fillWidth: true
                    horizontalAlignment: Text.AlignHCenter
                    text: "没有找到“" + sheet.query + "”相关的单词"
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    color: AppColor.themeTextColor
                    font.pixelSize: Ui.sp(16)
                }
                Text {
                    Layout.fillWidth: true
                    horizontalAlignment: Text.AlignHCenter
                    text: "试试其他关键词，或清空搜索"
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    color: AppColor.themeSecondaryTextColor
                    font.pixelSize: Ui.sp(13)
                }
            }
        }
    }

    Component {
        id: listView
        ListView {
            id: words
            objectName: "walkmanPickerList"
            clip: true
            spacing: Ui.dp(12)
            model: filter
            // Rows are made as they scroll in, not ahead: a keystroke that narrows
            // the list leaves no row half made.
            cacheBuffer: 0
            topMargin: Ui.dp(8)
            bottomMargin: Ui.dp(30)
            ScrollBar.vertical: ScrollBar {}
            onContentYChanged: sheet.pageIfNearEnd(words)
            delegate: WordTile {
                picker: sheet
                width: words.width - 2 * Ui.dp(20)
                x: Ui.dp(20)
            }
            footer: Item {
                width: words.width
                height: loadingMore.visible ? loadingMore.implicitHeight + Ui.dp(24) : 0
                Row {
                    id: loadingMore
                    objectName: "walkmanPickerLoadingMore"
                    anchors.centerIn: parent
                    visible: sheet.query === "" && sheet.controller && sheet.controller.hasMoreData
                    spacing: Ui.dp(8)
                    ProgressRing {
                        width: Ui.dp(18)
                        height: Ui.dp(18)
                        strokeWidth: Ui.dp(2)
                        color: DesignTokens.primaryText
                    }
                    Text {
                        text: "正在加载更多..."
                        textFormat: Text.PlainText
                        color: AppColor.themeSecondaryTextColor
                        font.pixelSize: Ui.sp(13)
                    }
                }
            }
        }
    }

    component InfoChip: ChoiceChip {
        verticalRoom: Ui.dp(8)
        fill: DesignTokens.tones.card
        edgeWidth: 1
        edge: DesignTokens.withOpacity(DesignTokens.primary, 0.3)
        iconSize: 14
        iconInk: DesignTokens.primaryText
        ink: DesignTokens.primaryText
        textSize: Ui.sp(12)
        textWeight: Font.Normal
    }

    component StatBadge: ColumnLayout {
        id: badge
        property string label
        property string value
        spacing: Ui.dp(2)
        Text {
            Layout.fillWidth: true
            text: badge.label
            textFormat: Text.PlainText
            elide: Text.ElideRight
            color: AppColor.themeSecondaryTextColor
            font.pixelSize: Ui.sp(12)
        }
        Text {
            objectName: badge.objectName + "Value"
            Layout.fillWidth: true
            text: badge.value
            textFormat: Text.PlainText
            maximumLineCount: 1
            elide: Text.ElideRight
            color: AppColor.themeTextColor
            font.pixelSize: Ui.sp(16)
            font.bold: true
        }
    }

    component WordTile: TapArea {
        id: tile
        required property int index
        required property string word
        required property string translation
        required property int listIndex
        required property int firstOfId
        // The sheet (an inline component sees none of its ids).
        required property Item picker
        readonly property bool current: picker && picker.controller ? firstOfId === picker.controller.currentIndex : false
        objectName: "walkmanPickerRow_" + index
        implicitHeight: tileRow.implicitHeight + 2 * Ui.dp(14)
        ringRadius: face.radius
        Accessible.name: word
        onTapped: tile.picker.select(listIndex)
        onActiveFocusChanged: if (activeFocus) ListView.view.positionViewAtIndex(index, ListView.Contain)

        BoxShadow {
            visible: tile.picker && !tile.picker.dark && !tile.current
            anchors.fill: face
            anchors.margins: -margin
            radius: face.radius
            blurRadius: Ui.dp(8)
            offsetY: Ui.dp(2)
            color: DesignTokens.withOpacity(DesignTokens.themeShadowColor, 0.5)
        }
        Rectangle {
            id: face
            anchors.fill: parent
            radius: Ui.dp(18)
            color: tile.current ? DesignTokens.withOpacity(DesignTokens.primary, 0.12) : DesignTokens.tones.rowFill
            border.width: 1
            border.color: tile.current ? DesignTokens.primary : DesignTokens.withOpacity(DesignTokens.themeBorderColor, 0.3)
            Behavior on color { ColorAnimation { duration: 200 } }
            Behavior on border.color { ColorAnimation { duration: 200 } }
        }
        RowLayout {
            id: tileRow
            anchors { left: parent.left; right: parent.right; verticalCenter: parent.verticalCenter; margins: Ui.dp(14) }
            spacing: Ui.dp(12)
            Rectangle {
                implicitWidth: Ui.dp(40)
                implicitHeight: Ui.dp(40)
                radius: Ui.dp(20)
                color: DesignTokens.withOpacity(DesignTokens.primary, 0.12)
                Text {
                    objectName: "walkmanPickerRowNumber"
                    anchors.centerIn: parent
                    text: tile.index + 1
                    textFormat: Text.PlainText
                    color: DesignTokens.primaryText
                    font.pixelSize: Ui.sp(14)
                    font.bold: true
                }
            }
            ColumnLayout {
                Layout.fillWidth: true
                spacing: Ui.dp(2)
                Text {
                    objectName: "walkmanPickerRowWord"
                    Layout.fillWidth: true
                    text: tile.word
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    color: AppColor.themeTextColor
                    font.pixelSize: Ui.sp(16)
                    font.bold: true
                }
                Text {
                    visible: tile.translation !== ""
                    Layout.fillWidth: true
                    text: tile.translation
                    textFormat: Text.PlainText
                    maximumLineCount: 1
                    elide: Text.ElideRight
                    color: AppColor.themeSecondaryTextColor
                    font.pixelSize: Ui.sp(13)
                }
            }
            MaterialIcon {
                objectName: tile.current ? "walkmanPickerCurrentMark" : ""
                name: tile.current ? "equalizer" : "play_arrow"
                size: 22
                color: tile.current ? DesignTokens.primaryText : DesignTokens.tones.hint
            }
        }
    }
}
