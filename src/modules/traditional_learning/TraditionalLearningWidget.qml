import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Queyan.Platform
import Queyan.Design
import Queyan.Widgets
import Queyan.Domain.Learning
import Queyan.TraditionalLearning
import Queyan.Domain.Dictionary
import Queyan.Domain.Morphology

// One four-choice question: the prompt, the word with its language chip,
// play button and pronunciation, the options "A" … and a bar with "上一个"
// and the submit button. It keeps no answer state: the pick comes in as
// `selectedIndex` and every action goes out as a signal.
Item {
    id: root

    property string prompt
    property string word
    property string language
    property var pronunciation: null
    // Each option's `text` is shown.
    property list<learningOptionView> options
    property var selectedIndex: null
    property bool canGoBack: false

    signal optionSelected(int index)
    signal previous()
    signal playAudio()
    signal checkAnswer()

    readonly property bool dark: ThemeService.isDarkMode
    readonly property bool ruzezon: language === "ru"
    readonly property bool picked: selectedIndex !== null && selectedIndex !== undefined
    readonly property learningLayoutChoice choice: LearningLayout.questionCard(Window.width, Window.height,
                                                                               ScreenUtils.isTablet, ScreenUtils.isDesktop)
    readonly property bool twoColumn: choice.twoColumn
    readonly property color panelColor: DesignTokens.withOpacity(DesignTokens.tones.card, dark ? 0.85 : 0.9)

    ConfirmKey {
        enabled: root.visible && root.picked
        onConfirmed: root.checkAnswer()
    }

    objectName: "traditionalLearningWidget"

    function openWord(text) { WordQueryBottomSheetManager.openWordQueryBottomSheet(text) }

    component Panel: Rectangle {
        radius: Ui.dp(20)
        color: root.panelColor
        border.width: 1
        border.color: root.dark ? DesignTokens.tones.faintOutline : DesignTokens.withOpacity(DesignTokens.primary, 0.12)
    }

    component QuestionSection: ColumnLayout {
        spacing: Ui.dp(20)
        RowLayout {
            Layout.fillWidth: true
            spacing: Ui.dp(10)
            Rectangle {
                Layout.preferredWidth: Ui.dp(32)
                Layout.preferredHeight: Ui.dp(32)
                Layout.alignment: Qt.AlignTop
                radius: Ui.dp(10)
                color: DesignTokens.withOpacity(DesignTokens.primary, 0.15)
                MaterialIcon { anchors.centerIn: parent; name: "quiz"; size: 18; color: DesignTokens.primaryText }
            }
            ClickableText {
                objectName: "questionPrompt"
                Layout.fillWidth: true
                Layout.alignment: Qt.AlignVCenter
                text: root.prompt
                isRuzezon: root.ruzezon
                font.pixelSize: Ui.sp(17)
                font.weight: Font.DemiBold
                onWordTap: word => root.openWord(word)
            }
        }
        Rectangle {
            id: wordBox
            objectName: "questionWordBox"
            Layout.alignment: Qt.AlignHCenter
            Layout.fillWidth: true
            Layout.minimumWidth: Ui.dp(280)
            Layout.maximumWidth: Ui.dp(600)
            implicitHeight: boxColumn.implicitHeight + Ui.dp(40)
            radius: Ui.dp(18)
            color: DesignTokens.withOpacity(DesignTokens.primary, root.dark ? 0.12 : 0.06)
            border.width: 1
            border.color: DesignTokens.withOpacity(DesignTokens.primary, 0.2)

            ColumnLayout {
                id: boxColumn
                anchors.left: parent.left
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                anchors.margins: Ui.dp(20)
                spacing: Ui.dp(12)
                RowLayout {
                    Layout.alignment: Qt.AlignHCenter
                    spacing: Ui.dp(12)
                    Rectangle {
                        objectName: "languageChip"
                        implicitWidth: chipText.implicitWidth + Ui.dp(20)
                        implicitHeight: Ui.dp(26)
                        radius: Ui.dp(13)
                        color: DesignTokens.withOpacity(DesignTokens.primary, 0.15)
                        Text {
                            textFormat: Text.PlainText
                            id: chipText
                            anchors.centerIn: parent
                            text: root.language === "zh" ? "中文" : "俄语"
                            font.pixelSize: Ui.sp(12)
                            font.weight: Font.DemiBold
                            color: DesignTokens.primaryText
                        }
                    }
                    AudioPlayButton {
                        objectName: "questionPlayButton"
                        size: Ui.dp(40)
                        icon: "volume_up"
                        onTapped: root.playAudio()
                    }
                }
                ClickableWord {
                    objectName: "questionWord"
                    Layout.fillWidth: true
                    word: root.word
                    isRuzezon: root.ruzezon
                    textAlign: Text.AlignHCenter
                    font.bold: true
                    font.pixelSize: Ui.sp(LearningLayout.questionWordSize(boxColumn.width))
                    onTap: word => root.openWord(word)
                }
                PronunciationDisplayWidget {
                    Layout.fillWidth: true
                    pronunciation: root.pronunciation
                    word: root.word
                    language: root.language
                    showIpa: root.ruzezon
                    minimal: true
                    compact: true
                }
                WordStressWidget {
                    objectName: "questionWordStress"
                    Layout.fillWidth: true
                    word: root.ruzezon ? root.word : ""
                    fontSize: 16
                    textColor: DesignTokens.primary
                    displayStyle: WordStressDisplayStyle.Standard
                    alignment: Qt.AlignHCenter
                }
            }
        }
    }

    component OptionList: ColumnLayout {
        spacing: Ui.dp(12)
        Repeater {
            model: root.options
            delegate: AnswerOption {
                required property learningOptionView modelData
                required property int index

                objectName: "option_" + index
                position: index
                text: modelData.text
                picked: root.picked && root.selectedIndex === index
                pickColor: FixedColors.violet48
                faceColor: root.panelColor
                outlineColor: DesignTokens.withOpacity(DesignTokens.primary, 0.2)
                outlineWidth: 1.5
                markedBorderWidth: 2.5
                markedFill: 0.08
                minimumHeight: Ui.dp(64)
                verticalPadding: Ui.dp(12)
                sidePadding: Ui.dp(14)
                badgeSize: Ui.dp(36)
                letterColor: DesignTokens.tones.text
                solidBadgeColor: DesignTokens.primary
                // Tappable runs by the option's own script: a Chinese
                // option of a Ruzezon question has Chinese words.
                tappableWords: true
                textSize: 15
                textWeight: Font.Medium
                textName: "optionText_" + index
                textColor: AppColor.themeTextColor
                markedTextColor: FixedColors.violet48
                marks: ({ selected: "radio_button_checked" })
                markSize: 22
                markColor: DesignTokens.primaryText
                onChosen: root.optionSelected(index)
                onWordTapped: word => root.openWord(word)
            }
        }
    }

    component BarButton: Rectangle {
        id: barButton
        property string label
        property string icon
        property bool iconAfter: false
        property bool active: true
        property color ground
        property color ink
        signal tapped()

        Layout.fillWidth: true
        Layout.preferredHeight: Ui.dp(50)
        radius: Ui.dp(14)
        color: ground
        Behavior on color { ColorAnimation { duration: 200 } }
        Behavior on opacity { NumberAnimation { duration: 200 } }

        TapArea {
            anchors.fill: parent
            enabled: barButton.active
            ringRadius: barButton.radius
            onTapped: barButton.tapped()
        }
        Row {
            anchors.centerIn: parent
            spacing: Ui.dp(6)
            layoutDirection: barButton.iconAfter ? Qt.RightToLeft : Qt.LeftToRight
            MaterialIcon { anchors.verticalCenter: parent.verticalCenter; name: barButton.icon; size: 20; color: barButton.ink }
            Text {
                textFormat: Text.PlainText
                anchors.verticalCenter: parent.verticalCenter
                text: barButton.label
                font.pixelSize: Ui.sp(16)
                font.weight: Font.DemiBold
                color: barButton.ink
            }
        }
    }

    component BottomBar: Rectangle {
        implicitHeight: Ui.dp(74)
        color: DesignTokens.withOpacity(DesignTokens.tones.card, 0.95)
        radius: Ui.dp(20)
        // Rounded at the top only.
        Rectangle {
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            height: parent.radius
            color: parent.color
        }
        RowLayout {
            anchors.fill: parent
            anchors.margins: Ui.dp(12)
            spacing: Ui.dp(12)
            BarButton {
                objectName: "previousButton"
                label: "上一个"
                icon: "arrow_back"
                active: root.canGoBack
                opacity: root.canGoBack ? 1 : 0.5
                ground: root.canGoBack ? DesignTokens.withOpacity(FixedColors.orange72, 0.15) : DesignTokens.withOpacity(FixedColors.grey65, 0.15)
                ink: root.canGoBack ? FixedColors.orange72 : FixedColors.grey65
                onTapped: root.previous()
            }
            BarButton {
                objectName: "submitButton"
                label: root.picked ? "下一步" : "查看答案"
                icon: root.picked ? "chevron_right" : "visibility"
                iconAfter: root.picked
                active: root.picked
                ground: root.picked ? DesignTokens.primary : DesignTokens.withOpacity(FixedColors.grey65, 0.25)
                ink: root.picked ? "white" : FixedColors.grey49
                onTapped: root.checkAnswer()
            }
        }
    }

    Loader {
        anchors.fill: parent
        sourceComponent: root.twoColumn ? wideLayout : phoneLayout
    }

    Component {
        id: phoneLayout
        ColumnLayout {
            objectName: "questionPhoneLayout"
            spacing: 0
            Flickable {
                id: phoneScroll
                Layout.fillWidth: true
                Layout.fillHeight: true
                clip: true
                contentHeight: phoneColumn.implicitHeight + Ui.dp(32)
                boundsBehavior: Flickable.StopAtBounds
                ScrollBar.vertical: ScrollBar {}
                ColumnLayout {
                    id: phoneColumn
                    x: Ui.dp(16)
                    y: Ui.dp(16)
                    width: phoneScroll.width - Ui.dp(32)
                    spacing: Ui.dp(24)
                    QuestionSection { Layout.fillWidth: true }
                    OptionList { Layout.fillWidth: true }
                }
            }
            BottomBar { Layout.fillWidth: true }
        }
    }

    Component {
        id: wideLayout
        Item {
            objectName: "questionTwoColumnLayout"
            readonly property int maxWidth: root.choice.maxWidth
            RowLayout {
                id: columns
                readonly property real share: (width - spacing) / 11
                anchors.top: parent.top
                anchors.bottom: parent.bottom
                anchors.horizontalCenter: parent.horizontalCenter
                anchors.margins: Ui.dp(24)
                width: Math.min(parent.width - Ui.dp(48), Ui.dp(parent.maxWidth))
                spacing: Ui.dp(24)
                Panel {
                    Layout.preferredWidth: columns.share * 6
                    Layout.fillHeight: true
                    Flickable {
                        id: leftScroll
                        anchors.fill: parent
                        anchors.margins: Ui.dp(20)
                        clip: true
                        contentHeight: leftColumn.implicitHeight
                        boundsBehavior: Flickable.StopAtBounds
                        QuestionSection { id: leftColumn; width: leftScroll.width }
                    }
                }
                ColumnLayout {
                    Layout.preferredWidth: columns.share * 5
                    Layout.fillHeight: true
                    spacing: Ui.dp(16)
                    Panel {
                        Layout.fillWidth: true
                        Layout.fillHeight: true
                        Flickable {
                            id: rightScroll
                            anchors.fill: parent
                            anchors.margins: Ui.dp(16)
                            clip: true
                            contentHeight: rightColumn.implicitHeight
                            boundsBehavior: Flickable.StopAtBounds
                            OptionList { id: rightColumn; width: rightScroll.width }
                        }
                    }
                    BottomBar { Layout.fillWidth: true }
                }
            }
        }
    }
}
