pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Queyan.Framework
import Queyan.Design
import Queyan.Widgets
import Queyan.Domain.Learning
import Queyan.Domain.Wordbook

// The word-book selector, shown as a bottom sheet (WordbookSelector.open):
// the learning mode, the data source and the learner's books. A tap on a book
// closes the sheet with the choice; the chips and the books are Tab stops.
Item {
    id: sheet

    readonly property WordbookSelectorController controller: Registry.find("WordbookSelectorController")
    readonly property bool dark: ThemeService.isDarkMode
    readonly property color textColor: DesignTokens.tones.textTitle

    objectName: "wordbookSelectorPage"

    // A choice that is on (a gradient of the primary and secondary colours)
    // or off (a light fill with a border).
    component ModeChip: ChoiceChip {
        id: chip
        property string label
        property bool selected
        signal tapped()
        text: label
        pressable: true
        animated: Navigator.animated
        horizontalRoom: Ui.dp(32)
        fixedHeight: Ui.dp(40)
        spacing: Ui.dp(6)
        fill: DesignTokens.tones.searchFill
        edgeWidth: chip.selected ? 0 : Ui.dp(1.5)
        edge: DesignTokens.tones.fieldOutline
        gradientShown: chip.selected
        gradientFrom: DesignTokens.primary
        gradientTo: DesignTokens.secondary
        glowShown: chip.selected
        glowColor: DesignTokens.withOpacity(DesignTokens.primary, 0.3)
        glowOffset: Ui.dp(3)
        iconSize: 18
        ink: chip.selected ? FixedColors.white : DesignTokens.tones.textMuted
        textSize: Ui.sp(14)
        textWeight: chip.selected ? Font.Bold : Font.Normal
        onActivated: chip.tapped()
    }

    component Heading: Text {
        textFormat: Text.PlainText
        color: sheet.textColor
        font.pixelSize: Ui.sp(16)
        font.bold: true
    }

    ColumnLayout {
        anchors.fill: parent
        anchors.leftMargin: Ui.dp(20)
        anchors.rightMargin: Ui.dp(20)
        anchors.bottomMargin: Ui.dp(12)
        spacing: Ui.dp(12)

        Heading {
            text: "选择学习模式"
        }
        Flow {
            Layout.fillWidth: true
            spacing: Ui.dp(10)

            Repeater {
                model: sheet.controller ? sheet.controller.modes : []

                ModeChip {
                    required property learningModeChoice modelData

                    objectName: "modeChip" + modelData.mode
                    label: modelData.label
                    selected: sheet.controller && sheet.controller.selectedMode === modelData.mode
                    onTapped: sheet.controller.selectLearningMode(modelData.mode)
                }
            }
        }

        Heading {
            Layout.topMargin: Ui.dp(4)
            text: "选择数据源"
        }
        RowLayout {
            Layout.fillWidth: true
            spacing: Ui.dp(12)

            ModeChip {
                objectName: "newWordsButton"
                Layout.fillWidth: true
                Layout.preferredWidth: 1
                label: "新学模式"
                icon: "menu_book"
                selected: sheet.controller && sheet.controller.selectedDataSource === 0
                onTapped: sheet.controller.selectDataSource(0)
            }
            ModeChip {
                objectName: "reviewButton"
                Layout.fillWidth: true
                Layout.preferredWidth: 1
                label: "复习模式"
                icon: "replay"
                selected: sheet.controller && sheet.controller.selectedDataSource === 1
                onTapped: sheet.controller.selectDataSource(1)
            }
        }

        Item {
            Layout.fillWidth: true
            Layout.fillHeight: true
            Layout.topMargin: Ui.dp(4)

            PageLoading {
                objectName: "booksLoading"
                visible: sheet.controller && sheet.controller.isLoading
                message: "正在加载词书..."
            }

            ListView {
                id: bookList
                objectName: "bookList"
                anchors.fill: parent
                visible: sheet.controller && !sheet.controller.isLoading && count > 0
                clip: true
                spacing: Ui.dp(12)
                model: sheet.controller ? sheet.controller.books : null

                delegate: Item {
                    id: card

                    required property int index
                    required property string title
                    required property var category

                    objectName: "bookCard" + index
                    width: ListView.view.width
                    height: cover.height + Ui.dp(16)

                    Rectangle {
                        anchors.fill: parent
                        radius: Ui.dp(12)
                        color: DesignTokens.tones.rowFill
                    }

                    RowLayout {
                        anchors.fill: parent
                        anchors.leftMargin: Ui.dp(8)
                        anchors.rightMargin: Ui.dp(12)
                        spacing: Ui.dp(16)

                        WordbookCover {
                            id: cover
                            title: card.title
                            category: card.category
                        }
                        Text {
                            textFormat: Text.PlainText
                            objectName: "bookTitle"
                            Layout.fillWidth: true
                            text: card.title
                            color: sheet.textColor
                            font.pixelSize: Ui.sp(16)
                            font.bold: true
                            wrapMode: Text.Wrap
                            maximumLineCount: 2
                            elide: Text.ElideRight
                        }
                        MaterialIcon {
                            name: "arrow_forward_ios"
                            size: 16
                            color: DesignTokens.tones.hint
                        }
                    }

                    // A Tab stop too: the book is chosen by keyboard as well.
                    TapArea {
                        objectName: "bookCardTap" + card.index
                        anchors.fill: parent
                        ringRadius: Ui.dp(12)
                        Accessible.name: card.title
                        onTapped: Navigator.back(sheet.controller.choiceFor(card.index))
                    }
                }
            }

            Text {
                textFormat: Text.PlainText
                objectName: "noBooksText"
                anchors.centerIn: parent
                width: parent.width
                visible: sheet.controller && !sheet.controller.isLoading && bookList.count === 0
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
                text: "暂无可用词书，请在词书商店添加词书"
                color: DesignTokens.tones.textMuted
                font.pixelSize: Ui.sp(14)
            }
        }
    }
}
