import QtQuick
import QtQuick.Layouts
import QtQuick.Shapes
import Queyan.Design
import Queyan.Widgets
import Queyan.Vocabulary

// One word book as a card: the drawn cover, the title and facts, and either
// the learning part (progress, start and review) of a book in the learner's
// plan, or the add button of a store book.
Rectangle {
    id: card

    property string wordbookId
    property string title
    property var category: null
    property var wordCount: undefined
    property string authorName
    property bool reviewed: false
    property bool hasProgress: false
    property var progress: null
    property bool isUserBook: true
    // Store books: false once the book is added.
    property bool canAdd: true
    // The add runs: its button shows the wait and takes no tap.
    property bool adding: false

    signal startRequested()
    signal reviewRequested()
    signal removeRequested()
    signal addRequested()

    readonly property color tint: VocabularyBookIconUtils.themeColor(category)
    readonly property bool dark: ThemeService.isDarkMode
    readonly property bool showLearning: isUserBook && hasProgress && progress !== null
    readonly property int learned: progress ? progress.learnedWords : 0
    readonly property int total: progress ? progress.totalWords : 0
    readonly property int due: progress ? progress.wordReviewCount : 0
    readonly property bool wordsLeft: total - learned >= 1

    implicitHeight: content.implicitHeight + Ui.dp(32)
    radius: Ui.dp(16)
    color: AppColor.themeCardColor
    border.width: 1
    border.color: dark ? DesignTokens.tones.faintOutline : DesignTokens.withOpacity(tint, 0.15)

    ColumnLayout {
        id: content
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.margins: Ui.dp(16)
        spacing: Ui.dp(14)

        RowLayout {
            Layout.fillWidth: true
            spacing: Ui.dp(14)

            // The cover: an upright book in the category's colour.
            Item {
                objectName: "bookCover"
                Layout.preferredWidth: Ui.dp(80)
                Layout.preferredHeight: Ui.dp(100)
                Layout.alignment: Qt.AlignTop

                Rectangle {
                    anchors.fill: parent
                    radius: Ui.dp(6)
                    gradient: Gradient {
                        GradientStop { position: 0; color: card.tint }
                        GradientStop { position: 0.6; color: DesignTokens.withOpacity(card.tint, 0.9) }
                        GradientStop { position: 1; color: DesignTokens.withOpacity(card.tint, 0.7) }
                    }
                }
                Rectangle {
                    anchors { right: parent.right; top: parent.top; bottom: parent.bottom; topMargin: Ui.dp(4); bottomMargin: Ui.dp(4) }
                    width: Ui.dp(6)
                    color: DesignTokens.withOpacity("black", 0.18)
                }
                Rectangle {
                    anchors { left: parent.left; right: parent.right; top: parent.top; leftMargin: Ui.dp(6); rightMargin: Ui.dp(10); topMargin: Ui.dp(4) }
                    height: Ui.dp(3)
                    radius: height / 2
                    color: DesignTokens.withOpacity("white", 0.35)
                }
                Rectangle {
                    anchors { left: parent.left; right: parent.right; bottom: parent.bottom; leftMargin: Ui.dp(4); rightMargin: Ui.dp(4) }
                    height: Ui.dp(3)
                    color: DesignTokens.withOpacity("black", 0.15)
                }
                Column {
                    anchors.horizontalCenter: parent.horizontalCenter
                    anchors.bottom: parent.bottom
                    anchors.bottomMargin: Ui.dp(10)
                    width: parent.width - Ui.dp(12)
                    spacing: Ui.dp(6)

                    Rectangle {
                        anchors.horizontalCenter: parent.horizontalCenter
                        width: Ui.dp(30)
                        height: Ui.dp(30)
                        radius: Ui.dp(8)
                        color: DesignTokens.withOpacity("white", 0.25)
                        MaterialIcon {
                            objectName: "coverIcon"
                            anchors.centerIn: parent
                            name: VocabularyBookIconUtils.getBookIcon(card.category)
                            size: 18
                            color: "white"
                        }
                    }
                    Rectangle {
                        anchors.horizontalCenter: parent.horizontalCenter
                        visible: coverTitle.text !== ""
                        width: parent.width
                        height: coverTitle.implicitHeight + Ui.dp(4)
                        radius: Ui.dp(4)
                        color: DesignTokens.withOpacity("black", 0.35)
                        Text {
                            textFormat: Text.PlainText
                            id: coverTitle
                            objectName: "coverTitle"
                            anchors.centerIn: parent
                            width: parent.width - Ui.dp(4)
                            text: VocabularyBookIconUtils.getShortTitle(card.title)
                            color: "white"
                            font.pixelSize: Ui.sp(10)
                            font.bold: true
                            horizontalAlignment: Text.AlignHCenter
                            wrapMode: Text.Wrap
                            maximumLineCount: 2
                            elide: Text.ElideRight
                        }
                    }
                }
                TapArea {
                    anchors.fill: parent
                    onTapped: VocabularyBookIconUtils.openWordList(card.wordbookId)
                }
            }

            // The information.
            Item {
                objectName: "bookInfo"
                Layout.fillWidth: true
                Layout.alignment: Qt.AlignTop
                implicitHeight: info.implicitHeight

            TapArea {
                anchors.fill: parent
                onTapped: VocabularyBookIconUtils.openWordList(card.wordbookId)
            }
            ColumnLayout {
                id: info
                width: parent.width
                spacing: Ui.dp(8)

                Text {
                    textFormat: Text.PlainText
                    objectName: "bookTitle"
                    Layout.fillWidth: true
                    text: card.title
                    color: AppColor.themeTextColor
                    font.pixelSize: Ui.sp(16)
                    font.bold: true
                    wrapMode: Text.Wrap
                    maximumLineCount: 2
                    elide: Text.ElideRight
                }
                Chip {
                    objectName: "categoryChip"
                    text: card.category === null || card.category === undefined ? "其它" : card.category
                    tone: card.tint
                }
                Flow {
                    Layout.fillWidth: true
                    spacing: Ui.dp(6)
                    Chip {
                        objectName: "wordCountChip"
                        text: (card.wordCount === undefined || card.wordCount === null ? 0 : card.wordCount) + " 单词"
                        tone: AppColor.themeSecondaryTextColor
                    }
                    Chip {
                        objectName: "pendingChip"
                        visible: !card.reviewed
                        text: "审核中"
                        tone: FixedColors.orange72
                    }
                }
                RowLayout {
                    visible: card.authorName !== ""
                    Layout.fillWidth: true
                    spacing: Ui.dp(4)
                    MaterialIcon { name: "person"; size: 14; color: AppColor.themeSecondaryTextColor }
                    Text {
                        textFormat: Text.PlainText
                        Layout.fillWidth: true
                        text: "作者: " + card.authorName
                        color: AppColor.themeSecondaryTextColor
                        font.pixelSize: Ui.sp(12)
                        elide: Text.ElideRight
                        maximumLineCount: 1
                    }
                }
            }
            }

            // Remove (user book) or add (store book).
            Rectangle {
                objectName: "removeButton"
                visible: card.isUserBook
                Layout.alignment: Qt.AlignTop
                Layout.preferredWidth: Ui.dp(34)
                Layout.preferredHeight: Ui.dp(34)
                radius: Ui.dp(10)
                color: DesignTokens.withOpacity(FixedColors.red56, 0.1)
                MaterialIcon { anchors.centerIn: parent; name: "delete"; size: 18; color: FixedColors.red56 }
                TapArea { anchors.fill: parent; ringRadius: parent.radius; onTapped: card.removeRequested() }
            }
            Rectangle {
                id: addButton
                objectName: "addButton"
                visible: !card.isUserBook
                Layout.alignment: Qt.AlignTop
                implicitWidth: addRow.implicitWidth + Ui.dp(24)
                implicitHeight: Ui.dp(32)
                radius: height / 2
                // The category's colour, deep enough for the white label.
                readonly property color face: DesignTokens.readable(card.tint, "white", 4.5)
                gradient: Gradient {
                    orientation: Gradient.Horizontal
                    GradientStop { position: 0; color: addButton.face }
                    GradientStop { position: 1; color: Qt.darker(addButton.face, 1.15) }
                }
                Row {
                    id: addRow
                    anchors.centerIn: parent
                    spacing: Ui.dp(4)
                    ButtonLoading { objectName: "addButtonBusy"; visible: card.adding; color: "white"; anchors.verticalCenter: parent.verticalCenter }
                    MaterialIcon { visible: !card.adding; name: card.canAdd ? "add" : "check"; size: 16; color: "white"; anchors.verticalCenter: parent.verticalCenter }
                    Text { textFormat: Text.PlainText; objectName: "addButtonText"; text: card.adding ? "添加中..." : card.canAdd ? "添加" : "已添加"; color: "white"; font.pixelSize: Ui.sp(13); font.bold: true; anchors.verticalCenter: parent.verticalCenter }
                }
                TapArea { anchors.fill: parent; ringRadius: parent.radius; onTapped: if (card.canAdd && !card.adding) card.addRequested() }
            }
        }

        // Progress.
        Rectangle {
            objectName: "progressSection"
            visible: card.showLearning
            Layout.fillWidth: true
            implicitHeight: progressColumn.implicitHeight + Ui.dp(24)
            radius: Ui.dp(12)
            color: DesignTokens.withOpacity(card.tint, card.dark ? 0.15 : 0.07)

            ColumnLayout {
                id: progressColumn
                anchors.left: parent.left
                anchors.right: parent.right
                anchors.top: parent.top
                anchors.margins: Ui.dp(12)
                spacing: Ui.dp(8)

                RowLayout {
                    spacing: Ui.dp(6)
                    MaterialIcon { name: "trending_up"; size: 16; color: DesignTokens.iconOn(card.tint, ThemeService.isDarkMode) }
                    Text { textFormat: Text.PlainText; text: "学习进度"; color: AppColor.themeTextColor; font.pixelSize: Ui.sp(13); font.bold: true }
                }
                RowLayout {
                    Layout.fillWidth: true
                    Text {
                        textFormat: Text.PlainText
                        objectName: "progressCount"
                        Layout.fillWidth: true
                        text: card.learned + "/" + card.total + " 单词"
                        color: AppColor.themeSecondaryTextColor
                        font.pixelSize: Ui.sp(13)
                    }
                    Rectangle {
                        implicitWidth: percent.implicitWidth + Ui.dp(16)
                        implicitHeight: Ui.dp(22)
                        radius: height / 2
                        color: card.tint
                        Text {
                            textFormat: Text.PlainText
                            id: percent
                            objectName: "progressPercent"
                            anchors.centerIn: parent
                            text: VocabularyBookIconUtils.percentText(card.progress ? card.progress.progressPercentage : 0)
                            color: "white"
                            font.pixelSize: Ui.sp(12)
                            font.bold: true
                        }
                    }
                }
                Rectangle {
                    Layout.fillWidth: true
                    implicitHeight: Ui.dp(8)
                    radius: height / 2
                    color: DesignTokens.withOpacity(card.tint, 0.15)
                    Rectangle {
                        objectName: "progressBarFill"
                        height: parent.height
                        radius: parent.radius
                        width: parent.width * Math.max(0, Math.min(1, card.progress ? card.progress.progressPercentage : 0))
                        gradient: Gradient {
                            orientation: Gradient.Horizontal
                            GradientStop { position: 0; color: DesignTokens.withOpacity(card.tint, 0.7) }
                            GradientStop { position: 1; color: card.tint }
                        }
                    }
                }
            }
        }

        // Start and review.
        RowLayout {
            visible: card.showLearning
            Layout.fillWidth: true
            spacing: Ui.dp(10)

            ActionButton {
                objectName: "startButton"
                Layout.fillWidth: true
                Layout.preferredWidth: 1
                icon: card.wordsLeft ? "play_arrow" : "check_circle"
                label: VocabularyBookIconUtils.startLabel(card.learned, card.total)
                filled: true
                active: card.wordsLeft
                onTapped: {
                    if (!card.wordsLeft)
                        VocabularyBookIconUtils.showHint(VocabularyBookIconUtils.startHint(card.learned, card.total, card.title))
                    else
                        card.startRequested()
                }
            }
            ActionButton {
                objectName: "reviewButton"
                Layout.fillWidth: true
                Layout.preferredWidth: 1
                icon: card.due >= 1 ? "refresh" : "info_outline"
                label: VocabularyBookIconUtils.reviewLabel(card.due)
                filled: false
                active: card.due >= 1
                onTapped: {
                    if (card.due < 1)
                        VocabularyBookIconUtils.showHint(VocabularyBookIconUtils.reviewHint(card.learned, card.total, card.due))
                    else
                        card.reviewRequested()
                }
            }
        }
    }

    component Chip: ChoiceChip {
        property color tone
        horizontalRoom: Ui.dp(14)
        fixedHeight: Ui.dp(22)
        cornerRadius: Ui.dp(6)
        fill: DesignTokens.withOpacity(tone, 0.12)
        ink: DesignTokens.textOn(tone, ThemeService.isDarkMode)
        textSize: Ui.sp(11)
        textWeight: Font.Bold
    }

    component ActionButton: Rectangle {
        id: action
        property string icon
        property alias label: actionText.text
        property bool filled
        property bool active
        signal tapped()
        implicitHeight: Ui.dp(42)
        radius: Ui.dp(12)
        color: active ? DesignTokens.withOpacity(card.tint, 0.12) : DesignTokens.withOpacity(FixedColors.grey65, 0.12)
        Rectangle {
            anchors.fill: parent
            visible: action.filled
            radius: action.radius
            gradient: Gradient {
                orientation: Gradient.Horizontal
                GradientStop { position: 0; color: action.active ? card.tint : FixedColors.grey77 }
                GradientStop { position: 1; color: action.active ? DesignTokens.withOpacity(card.tint, 0.8) : FixedColors.grey65 }
            }
        }
        Row {
            anchors.centerIn: parent
            spacing: Ui.dp(6)
            MaterialIcon {
                anchors.verticalCenter: parent.verticalCenter
                name: action.icon
                size: 18
                color: action.filled ? "white" : (action.active ? DesignTokens.iconOn(card.tint, ThemeService.isDarkMode) : FixedColors.grey65)
            }
            Text {
                textFormat: Text.PlainText
                id: actionText
                anchors.verticalCenter: parent.verticalCenter
                color: action.filled ? "white" : (action.active ? DesignTokens.textOn(card.tint, ThemeService.isDarkMode) : FixedColors.grey50)
                font.pixelSize: Ui.sp(13)
                font.bold: true
            }
        }
        TapArea { anchors.fill: parent; ringRadius: action.radius; onTapped: action.tapped() }
    }
}
