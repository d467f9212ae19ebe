import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Queyan.Framework
import Queyan.Platform
import Queyan.Design
import Queyan.Widgets
import Queyan.ListeningTraining

// "/listening-training": where the words come from, the question type and
// the word book, then the start; a started session opens the training page
// over this one. Every value is the controller's. Two panes in a tablet or
// desktop window in landscape, else one column.
Page {
    id: page

    readonly property ListeningTrainingController controller: Registry.find("ListeningTrainingController")
    readonly property bool twoPane: ListeningLayouts.selectionTwoPane(ScreenUtils.isLargeScreen, page.Window.width,
                                                                      page.Window.height)
    // Outlives the page, so an answer that arrives after it closed touches nothing.
    readonly property var alive: ({ value: true })

    objectName: "listeningWordbookSelectionPage"
    background: AppBackground {}
    Component.onDestruction: alive.value = false

    function start() {
        const alive = page.alive
        page.controller.startTraining().then(() => {
            if (alive.value && page.controller.view.isTraining)
                Navigator.push(Qt.resolvedUrl("ListeningTrainingPage.qml"))
        })
    }
    function addBooks() {
        const alive = page.alive
        Navigator.toNamed("/vocabulary/store").then(() => {
            if (alive.value)
                page.controller.refreshWordbooks()
        })
    }

    header: UnifiedAppBar {
        title: "听力训练"
    }

    // Inline components see none of the page's ids: each is handed the controller.
    component DataSourceSelector: ListeningOptionSelector {
        id: sourceSelector
        required property ListeningTrainingController controller
        heading: "选择数据源"
        name: "listeningDataSource"
        // DataSourceType: 0 new words, 1 review.
        current: sourceSelector.controller.dataSource
        options: [{ label: "每日学习", icon: "menu_book", value: 0 }, { label: "待复习", icon: "replay", value: 1 }]
        onChosen: value => sourceSelector.controller.setDataSource(value)
    }
    component QuestionTypeSelector: ListeningOptionSelector {
        id: typeSelector
        required property ListeningTrainingController controller
        heading: "选择题目类型"
        name: "listeningQuestionType"
        // ListeningQuestionType: 0 word, 1 sentence.
        current: typeSelector.controller.questionType
        options: [{ label: "单词听写", icon: "text_fields", value: 0 }, { label: "句子听写", icon: "format_quote", value: 1 }]
        onChosen: value => typeSelector.controller.setQuestionType(value)
    }
    component BooksHeading: Text {
        text: "选择词书"
        textFormat: Text.PlainText
        color: AppColor.themeTextColor
        font.pixelSize: Ui.sp(16)
        font.bold: true
    }
    component StartButton: TapArea {
        id: startButton
        required property ListeningTrainingController controller
        objectName: "listeningStartButton"
        enabled: startButton.controller.view.canStartTraining
        implicitHeight: Ui.dp(52)
        ringRadius: Ui.dp(14)
        Rectangle {
            anchors.fill: parent
            radius: Ui.dp(14)
            color: DesignTokens.tones.locked
            gradient: startButton.enabled ? live : null
            Gradient {
                id: live
                orientation: Gradient.Horizontal
                GradientStop { position: 0; color: DesignTokens.primary }
                GradientStop { position: 1; color: DesignTokens.secondary }
            }
        }
        Row {
            anchors.centerIn: parent
            spacing: Ui.dp(8)
            MaterialIcon {
                anchors.verticalCenter: parent.verticalCenter
                name: "play_arrow"
                size: 22
                color: startButton.enabled ? "white" : AppColor.themeSecondaryTextColor
            }
            Text {
                anchors.verticalCenter: parent.verticalCenter
                text: "开始训练"
                textFormat: Text.PlainText
                color: startButton.enabled ? "white" : AppColor.themeSecondaryTextColor
                font.pixelSize: Ui.sp(16)
                font.bold: true
            }
        }
    }
    component EmptyBooks: GlassCard {
        id: emptyBooks
        signal addRequested()
        objectName: "listeningEmptyBooks"
        padding: Ui.dp(24)
        spacing: Ui.dp(10)
        MaterialIcon {
            anchors.horizontalCenter: parent.horizontalCenter
            name: "menu_book"
            size: 48
            color: AppColor.themeSecondaryTextColor
        }
        Text {
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            text: "暂无可用词书"
            textFormat: Text.PlainText
            color: AppColor.themeTextColor
            font.pixelSize: Ui.sp(16)
            font.bold: true
        }
        Text {
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            text: "请先添加词书后再进行听力训练"
            textFormat: Text.PlainText
            color: AppColor.themeSecondaryTextColor
            font.pixelSize: Ui.sp(14)
            wrapMode: Text.Wrap
        }
        DialogButton {
            objectName: "listeningAddBooks"
            anchors.horizontalCenter: parent.horizontalCenter
            text: "去添加词书"
            icon: "add"
            filled: true
            onTapped: emptyBooks.addRequested()
        }
    }

    // A load that failed: what failed and the way to try again, never the
    // empty shelf.
    component LoadFailure: GlassCard {
        id: failure
        required property string message
        required property string name
        signal retryRequested()
        objectName: failure.name
        visible: failure.message.length > 0
        padding: Ui.dp(24)
        spacing: Ui.dp(10)
        MaterialIcon {
            anchors.horizontalCenter: parent.horizontalCenter
            name: "error_outline"
            size: 48
            color: AppColor.themeSecondaryTextColor
        }
        Text {
            objectName: failure.name + "Text"
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            text: failure.message
            textFormat: Text.PlainText
            color: AppColor.themeTextColor
            font.pixelSize: Ui.sp(16)
            font.bold: true
            wrapMode: Text.Wrap
        }
        DialogButton {
            objectName: failure.name + "Retry"
            anchors.horizontalCenter: parent.horizontalCenter
            text: "重试"
            icon: "refresh"
            filled: true
            onTapped: failure.retryRequested()
        }
    }

    Loader {
        objectName: "listeningSelectionBody"
        anchors.fill: parent
        sourceComponent: !page.controller || page.controller.isLoading ? loadingView
                                                                      : page.twoPane ? twoPaneView : columnView
    }

    Component {
        id: loadingView
        PageLoading {
            objectName: "listeningSelectionLoading"
            message: page.controller ? page.controller.loadingMessage : ""
        }
    }

    Component {
        id: columnView
        Item {
            Flickable {
                id: column
                objectName: "listeningSelectionColumn"
                anchors.fill: parent
                contentHeight: columnContent.implicitHeight + Ui.dp(32)
                boundsBehavior: Flickable.StopAtBounds
                clip: true
                ScrollBar.vertical: ScrollBar {}

                ColumnLayout {
                    id: columnContent
                    x: Ui.dp(16)
                    y: Ui.dp(16)
                    width: column.width - Ui.dp(32)
                    spacing: Ui.dp(20)

                    ListeningHeaderCard { Layout.fillWidth: true }
                    DataSourceSelector { Layout.fillWidth: true; controller: page.controller }
                    QuestionTypeSelector { Layout.fillWidth: true; controller: page.controller }
                    BooksHeading {}
                    // Every card at once: the column scrolls, not the list.
                    Repeater {
                        model: page.controller.userWordbooks
                        delegate: ListeningWordbookCard {
                            Layout.fillWidth: true
                            controller: page.controller
                        }
                    }
                    LoadFailure {
                        Layout.fillWidth: true
                        name: "listeningBooksFailure"
                        message: page.controller.view.booksFailure
                        onRetryRequested: page.controller.refreshWordbooks()
                    }
                    EmptyBooks {
                        Layout.fillWidth: true
                        onAddRequested: page.addBooks()
                        visible: page.controller.userWordbooks.count === 0 && page.controller.view.booksFailure.length === 0
                    }
                    LoadFailure {
                        Layout.fillWidth: true
                        name: "listeningStartFailure"
                        message: page.controller.view.startFailure
                        onRetryRequested: page.start()
                    }
                    StartButton { Layout.fillWidth: true; controller: page.controller; onTapped: page.start() }
                }
            }
            KeyScroller { flickable: column }
        }
    }

    Component {
        id: twoPaneView
        RowLayout {
            id: panes
            objectName: "listeningSelectionTwoPane"
            spacing: 0

            // Two parts of the width to the left, three to the right.
            Flickable {
                id: left
                objectName: "listeningSelectionLeft"
                Layout.fillHeight: true
                Layout.preferredWidth: (panes.width - 1) * 2 / 5
                contentHeight: leftContent.implicitHeight + Ui.dp(32)
                boundsBehavior: Flickable.StopAtBounds
                clip: true
                ScrollBar.vertical: ScrollBar {}

                ColumnLayout {
                    id: leftContent
                    x: Ui.dp(16)
                    y: Ui.dp(16)
                    width: left.width - Ui.dp(32)
                    spacing: Ui.dp(20)
                    ListeningHeaderCard { Layout.fillWidth: true }
                    DataSourceSelector { Layout.fillWidth: true; controller: page.controller }
                    QuestionTypeSelector { Layout.fillWidth: true; controller: page.controller }
                    LoadFailure {
                        Layout.fillWidth: true
                        name: "listeningStartFailure"
                        message: page.controller.view.startFailure
                        onRetryRequested: page.start()
                    }
                    StartButton { Layout.fillWidth: true; controller: page.controller; onTapped: page.start() }
                }
            }
            Rectangle {
                Layout.fillHeight: true
                implicitWidth: 1
                color: AppColor.themeBorderColor
            }
            ColumnLayout {
                Layout.fillHeight: true
                Layout.preferredWidth: (panes.width - 1) * 3 / 5 - 2 * Ui.dp(16)
                Layout.margins: Ui.dp(16)
                spacing: Ui.dp(12)
                BooksHeading {}
                LoadFailure {
                    Layout.fillWidth: true
                    name: "listeningBooksFailure"
                    message: page.controller.view.booksFailure
                    onRetryRequested: page.controller.refreshWordbooks()
                }
                // Cards are made as they scroll in.
                ListView {
                    id: books
                    objectName: "listeningBookList"
                    Layout.fillWidth: true
                    Layout.fillHeight: true
                    visible: count > 0
                    clip: true
                    spacing: Ui.dp(12)
                    model: page.controller.userWordbooks
                    ScrollBar.vertical: ScrollBar {}
                    delegate: ListeningWordbookCard {
                        width: ListView.view.width
                        controller: page.controller
                    }
                }
                EmptyBooks {
                    Layout.fillWidth: true
                    onAddRequested: page.addBooks()
                    Layout.alignment: Qt.AlignTop
                    visible: page.controller.userWordbooks.count === 0 && page.controller.view.booksFailure.length === 0
                }
                Item {
                    Layout.fillHeight: true
                    visible: page.controller.userWordbooks.count === 0
                }
            }
        }
    }
}
