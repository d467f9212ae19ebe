import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Queyan.Framework
import Queyan.Platform
import Queyan.Design
import Queyan.Widgets
import Queyan.Declension

// One Ruzezon noun or adjective and its six-case table: the hero, the word
// field with its query button, then a placeholder, the loading view or the
// result card. Everything shown comes from the controller; the server's
// texts are drawn as plain text.
Page {
    id: page
    objectName: "declensionQueryPage"

    readonly property DeclensionQueryController controller: Registry.find("DeclensionQueryController")
    readonly property bool dark: ThemeService.isDarkMode
    readonly property bool loading: !!controller && controller.isLoading
    readonly property bool hasResult: !!controller && controller.hasResult
    // The page's own accent, whatever the theme's colour.
    readonly property color accent: FixedColors.violet45
    readonly property color cardColor: DesignTokens.tones.sheet
    readonly property color textColor: DesignTokens.tones.textSoft
    readonly property color mutedColor: DesignTokens.tones.textNote
    readonly property color lineColor: DesignTokens.tones.divider

    function query() {
        if (page.controller)
            page.controller.analyze()
    }

    background: AppBackground {}

    header: UnifiedAppBar {
        title: "变格查询"
    }

    // A plain item between the page and the layout: the page's size never
    // follows the layout's, which follows the page's.
    Item {
        anchors.fill: parent

        ColumnLayout {
            id: body
            anchors.fill: parent
            anchors.margins: Ui.dp(20)
            spacing: Ui.dp(16)

            readonly property real columnWidth: ScreenUtils.isLargeScreen ? Math.min(width, Ui.dp(900)) : width

            Rectangle {
                objectName: "declensionHero"
                Layout.preferredWidth: body.columnWidth
                Layout.alignment: Qt.AlignHCenter
                implicitHeight: heroRow.implicitHeight + Ui.dp(32)
                radius: Ui.dp(16)
                color: DesignTokens.withOpacity(page.accent, page.dark ? 0.22 : 0.1)
                border.width: Ui.dp(1)
                border.color: DesignTokens.withOpacity(page.accent, 0.3)

                RowLayout {
                    id: heroRow
                    x: Ui.dp(16)
                    y: Ui.dp(16)
                    width: parent.width - Ui.dp(32)
                    spacing: Ui.dp(12)
                    Rectangle {
                        implicitWidth: Ui.dp(40)
                        implicitHeight: Ui.dp(40)
                        radius: Ui.dp(10)
                        color: DesignTokens.withOpacity(page.accent, 0.2)
                        MaterialIcon {
                            anchors.centerIn: parent
                            name: "table_chart"
                            size: 22
                            color: DesignTokens.tones.declensionAccent
                        }
                    }
                    ColumnLayout {
                        Layout.fillWidth: true
                        spacing: Ui.dp(4)
                        Text {
                            textFormat: Text.PlainText
                            Layout.fillWidth: true
                            text: "名词/形容词变格快速查询"
                            color: page.textColor
                            font.pixelSize: Ui.sp(17)
                            font.bold: true
                            wrapMode: Text.Wrap
                        }
                        Text {
                            textFormat: Text.PlainText
                            Layout.fillWidth: true
                            text: "输入俄语单词（支持连字符）一键生成六格表"
                            color: page.mutedColor
                            font.pixelSize: Ui.sp(13)
                            wrapMode: Text.Wrap
                        }
                    }
                }
            }

            RowLayout {
                objectName: "declensionInputRow"
                // A layout in a layout fills its width unless told: this row keeps the column's, as the cards do.
                Layout.fillWidth: false
                Layout.preferredWidth: body.columnWidth
                Layout.alignment: Qt.AlignHCenter
                spacing: Ui.dp(12)

                TextField {
                    id: wordField
                    objectName: "declensionWordField"
                    Layout.fillWidth: true
                    focus: true
                    placeholderText: "输入俄语单词（如: студент, дверь, красивый）"
                    placeholderTextColor: page.mutedColor
                    color: page.textColor
                    font.pixelSize: Ui.sp(15)
                    selectByMouse: true
                    inputMethodHints: Qt.ImhNoPredictiveText
                    leftPadding: Ui.dp(14)
                    rightPadding: Ui.dp(14)
                    topPadding: Ui.dp(12)
                    bottomPadding: Ui.dp(12)
                    onTextChanged: if (page.controller) page.controller.updateQuery(text)
                    onAccepted: page.query()
                    // The word the controller holds shows here, however it was set.
                    function showQuery() {
                        if (page.controller && text.trim() !== page.controller.query)
                            text = page.controller.query
                    }
                    Component.onCompleted: showQuery()
                    Connections {
                        target: page.controller
                        function onQueryChanged() { wordField.showQuery() }
                    }
                    background: Rectangle {
                        radius: Ui.dp(12)
                        color: page.cardColor
                        border.width: wordField.activeFocus ? Ui.dp(2) : Ui.dp(1)
                        border.color: wordField.activeFocus ? page.accent : page.lineColor
                    }
                }

                Rectangle {
                    id: queryButton
                    objectName: "declensionQueryButton"
                    readonly property bool busy: page.loading
                    implicitWidth: buttonRow.implicitWidth + Ui.dp(28)
                    implicitHeight: Math.max(Ui.dp(46), buttonRow.implicitHeight + Ui.dp(16))
                    radius: Ui.dp(12)
                    color: page.accent
                    opacity: busy ? 0.7 : 1
                    RowLayout {
                        id: buttonRow
                        anchors.centerIn: parent
                        spacing: Ui.dp(6)
                        LoadingAnimation {
                            visible: queryButton.busy
                            size: LoadingSize.Small
                            color: "white"
                        }
                        MaterialIcon {
                            visible: !queryButton.busy
                            name: "search"
                            size: 20
                            color: "white"
                        }
                        Text {
                            textFormat: Text.PlainText
                            text: queryButton.busy ? "查询中..." : "查询"
                            color: "white"
                            font.pixelSize: Ui.sp(15)
                            font.weight: Font.DemiBold
                        }
                    }
                    // Stays a Tab stop while a query runs (the focus may sit on it); takes no taps then.
                    TapArea {
                        objectName: "declensionQueryTap"
                        anchors.fill: parent
                        ringRadius: Ui.dp(12)
                        cursorShape: queryButton.busy ? Qt.ArrowCursor : Qt.PointingHandCursor
                        onTapped: if (!queryButton.busy) page.query()
                    }
                }
            }

            Item {
                id: resultArea
                Layout.preferredWidth: body.columnWidth
                Layout.alignment: Qt.AlignHCenter
                Layout.fillHeight: true

                LoadingAnimation {
                    objectName: "declensionLoading"
                    anchors.centerIn: parent
                    visible: page.loading
                    type: LoadingType.Gif
                    size: LoadingSize.Large
                    text: "正在分析变格..."
                }

                Rectangle {
                    objectName: "declensionPlaceholder"
                    anchors.centerIn: parent
                    visible: !page.loading && !page.hasResult
                    width: Math.min(parent.width, Ui.dp(420))
                    implicitHeight: placeholderColumn.implicitHeight + Ui.dp(48)
                    radius: Ui.dp(16)
                    color: page.cardColor
                    border.width: Ui.dp(1)
                    border.color: page.lineColor
                    Column {
                        id: placeholderColumn
                        anchors.centerIn: parent
                        width: parent.width - Ui.dp(32)
                        spacing: Ui.dp(12)
                        MaterialIcon {
                            anchors.horizontalCenter: parent.horizontalCenter
                            name: "table_chart"
                            size: 48
                            color: DesignTokens.tones.textFaint
                        }
                        Text {
                            textFormat: Text.PlainText
                            width: parent.width
                            horizontalAlignment: Text.AlignHCenter
                            text: "请输入俄语单词进行变格查询"
                            color: page.mutedColor
                            font.pixelSize: Ui.sp(15)
                            wrapMode: Text.Wrap
                        }
                    }
                }

                Flickable {
                    id: resultScroll
                    objectName: "declensionResultScroll"
                    anchors.fill: parent
                    visible: !page.loading && page.hasResult
                    contentHeight: resultCard.height
                    clip: true
                    boundsBehavior: Flickable.StopAtBounds

                    Rectangle {
                        id: resultCard
                        objectName: "declensionResultCard"
                        width: resultScroll.width
                        height: resultColumn.implicitHeight + Ui.dp(32)
                        radius: Ui.dp(16)
                        color: page.cardColor
                        border.width: Ui.dp(1)
                        border.color: page.lineColor

                        ColumnLayout {
                            id: resultColumn
                            x: Ui.dp(16)
                            y: Ui.dp(16)
                            width: parent.width - Ui.dp(32)
                            spacing: Ui.dp(12)

                            RowLayout {
                                Layout.fillWidth: true
                                spacing: Ui.dp(8)
                                MaterialIcon {
                                    name: "info_outline"
                                    size: 20
                                    color: DesignTokens.tones.declensionAccent
                                }
                                Text {
                                    objectName: "declensionSummary"
                                    Layout.fillWidth: true
                                    text: page.controller ? page.controller.summaryLine : ""
                                    textFormat: Text.PlainText
                                    color: page.textColor
                                    font.pixelSize: Ui.sp(14)
                                    wrapMode: Text.Wrap
                                }
                                Rectangle {
                                    objectName: "declensionCopyButton"
                                    implicitWidth: copyRow.implicitWidth + Ui.dp(16)
                                    implicitHeight: copyRow.implicitHeight + Ui.dp(12)
                                    radius: Ui.dp(8)
                                    color: copyTap.containsMouse ? DesignTokens.withOpacity(page.accent, 0.12) : "transparent"
                                    RowLayout {
                                        id: copyRow
                                        anchors.centerIn: parent
                                        spacing: Ui.dp(4)
                                        MaterialIcon {
                                            name: "content_copy"
                                            size: 16
                                            color: DesignTokens.tones.declensionAccent
                                        }
                                        Text {
                                            textFormat: Text.PlainText
                                            text: "复制"
                                            color: DesignTokens.tones.declensionAccent
                                            font.pixelSize: Ui.sp(14)
                                            font.weight: Font.DemiBold
                                        }
                                    }
                                    TapArea {
                                        id: copyTap
                                        anchors.fill: parent
                                        ringRadius: Ui.dp(8)
                                        onTapped: if (page.controller) page.controller.copyTable()
                                    }
                                }
                            }

                            Rectangle {
                                objectName: "declensionTable"
                                Layout.fillWidth: true
                                implicitHeight: tableColumn.implicitHeight + 2 * border.width
                                radius: Ui.dp(10)
                                color: "transparent"
                                border.width: Ui.dp(1)
                                border.color: page.lineColor
                                clip: true

                                Column {
                                    id: tableColumn
                                    x: parent.border.width
                                    y: parent.border.width
                                    width: parent.width - 2 * parent.border.width

                                    Repeater {
                                        model: 7
                                        Rectangle {
                                            id: tableRow
                                            required property int index
                                            readonly property bool isHead: index === 0
                                            readonly property var forms: page.controller ? page.controller.caseForms : []
                                            width: tableColumn.width
                                            height: Math.max(caseText.implicitHeight, formText.implicitHeight) + Ui.dp(20)
                                            color: "transparent"

                                            // The head's tint, its top corners cut by the table's
                                            // rounded ones (the table's clip cuts square).
                                            RoundedFill {
                                                visible: tableRow.isHead
                                                anchors.fill: parent
                                                radius: Ui.dp(10) - Ui.dp(1)
                                                bottomLeftRadius: 0
                                                bottomRightRadius: 0
                                                fillColor: DesignTokens.withOpacity(page.accent, 0.08)
                                            }

                                            Text {
                                                textFormat: Text.PlainText
                                                id: caseText
                                                x: Ui.dp(12)
                                                width: Ui.dp(80) - Ui.dp(24)
                                                anchors.verticalCenter: parent.verticalCenter
                                                text: tableRow.isHead ? "格" : page.controller ? page.controller.caseNames[tableRow.index - 1] : ""
                                                color: page.textColor
                                                font.pixelSize: Ui.sp(14)
                                                font.bold: tableRow.isHead
                                                wrapMode: Text.Wrap
                                            }
                                            Rectangle {
                                                x: Ui.dp(80)
                                                width: Ui.dp(1)
                                                height: parent.height
                                                color: page.lineColor
                                            }
                                            Text {
                                                id: formText
                                                objectName: tableRow.isHead ? "" : "declensionForm" + (tableRow.index - 1)
                                                x: Ui.dp(80) + Ui.dp(12)
                                                width: parent.width - x - Ui.dp(12)
                                                anchors.verticalCenter: parent.verticalCenter
                                                text: tableRow.isHead ? "形式" : (tableRow.forms[tableRow.index - 1] ?? "")
                                                textFormat: Text.PlainText
                                                color: page.textColor
                                                font.pixelSize: Ui.sp(15)
                                                font.bold: tableRow.isHead
                                                wrapMode: Text.Wrap
                                            }
                                            Rectangle {
                                                visible: tableRow.index > 0
                                                width: parent.width
                                                height: Ui.dp(1)
                                                color: page.lineColor
                                            }
                                        }
                                    }
                                }
                            }
                        }
                    }
                }
            }
        }
    }
}
