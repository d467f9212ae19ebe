import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Queyan.Framework
import Queyan.Platform
import Queyan.Design
import Queyan.Widgets
import Queyan.Domain.Alphabet
import Queyan.Alphabet

// One letter in print and handwriting, its articulation tip and its example
// words. A sideways swipe anywhere on it, or ← and →, walks the whole
// alphabet (whatever the grid's filter); the new letter plays shortly after.
Page {
    id: page
    objectName: "alphabetDetailPage"

    readonly property AlphabetController controller: Registry.find("AlphabetController")
    readonly property var letter: controller ? controller.currentLetter : null
    readonly property int index: controller ? controller.currentIndex : 0
    readonly property int count: controller ? controller.letterCount : 0
    readonly property bool desktop: ScreenUtils.isDesktop
    readonly property bool wide: ScreenUtils.isTablet || ScreenUtils.isDesktop
    readonly property var tones: DesignTokens.tones

    function bySize(desktopValue, tabletValue, phoneValue) {
        return desktop ? desktopValue : wide ? tabletValue : phoneValue
    }

    background: AppBackground {}
    header: UnifiedAppBar { title: "字母详情" }

    focus: true
    Keys.forwardTo: [pagerKeys]
    PagerKeys {
        id: pagerKeys
        onPrevious: if (page.controller) page.controller.previousLetter()
        onNext: if (page.controller) page.controller.nextLetter()
    }

    // A card of the letter's sections.
    component SectionCard: Rectangle {
        id: section
        property string icon
        property string title
        default property alias content: body.data
        Layout.fillWidth: true
        implicitHeight: body.implicitHeight + Ui.dp(32)
        radius: Ui.dp(16)
        color: page.tones.card
        ColumnLayout {
            id: body
            anchors { left: parent.left; right: parent.right; top: parent.top; margins: Ui.dp(16) }
            spacing: Ui.dp(10)
            RowLayout {
                spacing: Ui.dp(8)
                MaterialIcon { name: section.icon; size: 20; color: DesignTokens.readable(DesignTokens.primary, page.tones.card, 4.5) }
                Text {
                    text: section.title
                    textFormat: Text.PlainText
                    font.pixelSize: Ui.sp(16)
                    font.bold: true
                    color: page.tones.text
                }
            }
        }
    }

    // Both forms of the letter side by side in one font.
    component FormsCard: SectionCard {
        id: forms
        property string family
        property string formsName
        Text {
            objectName: forms.formsName
            Layout.alignment: Qt.AlignHCenter
            text: page.letter ? page.letter.upperCase + "  " + page.letter.lowerCase : ""
            textFormat: Text.PlainText
            font.family: forms.family
            font.pixelSize: Ui.sp(page.bySize(80, 64, 56))
            font.bold: true
            color: page.tones.text
        }
    }

    component LetterDisplay: Rectangle {
        readonly property bool vowel: page.letter !== null && page.letter.isVowel
        Layout.fillWidth: true
        implicitHeight: displayColumn.implicitHeight + Ui.dp(40)
        radius: Ui.dp(24)
        color: AlphabetTones.cardColor(vowel)

        BoxShadow {
            anchors.fill: parent
            anchors.margins: -margin
            z: -1
            radius: parent.radius
            blurRadius: Ui.dp(16)
            offsetY: Ui.dp(6)
            color: DesignTokens.withOpacity(parent.color, 0.5)
        }
        ColumnLayout {
            id: displayColumn
            anchors.centerIn: parent
            spacing: Ui.dp(8)
            Text {
                objectName: "alphabetDetailUpper"
                Layout.alignment: Qt.AlignHCenter
                text: page.letter ? page.letter.upperCase : ""
                textFormat: Text.PlainText
                font.pixelSize: Ui.sp(page.bySize(120, 96, 80))
                font.bold: true
                color: AlphabetTones.letterColor(parent.parent.vowel)
            }
            Text {
                Layout.alignment: Qt.AlignHCenter
                text: page.letter ? page.letter.lowerCase : ""
                textFormat: Text.PlainText
                font.pixelSize: Ui.sp(page.bySize(80, 64, 56))
                opacity: 0.8
                color: AlphabetTones.letterColor(parent.parent.vowel)
            }
            RowLayout {
                Layout.alignment: Qt.AlignHCenter
                spacing: Ui.dp(12)
                Rectangle {
                    implicitWidth: ipaText.implicitWidth + Ui.dp(20)
                    implicitHeight: ipaText.implicitHeight + Ui.dp(8)
                    radius: height / 2
                    color: Qt.rgba(1, 1, 1, 0.6)
                    Text {
                        id: ipaText
                        anchors.centerIn: parent
                        text: page.letter ? page.letter.ipa : ""
                        textFormat: Text.PlainText
                        font.pixelSize: Ui.sp(18)
                        color: AlphabetTones.letterColor(displayColumn.parent.vowel)
                    }
                }
                AudioPlayButton {
                    objectName: "alphabetLetterSound"
                    size: Ui.dp(page.bySize(60, 50, 40))
                    icon: "volume_up"
                    onTapped: if (page.controller) page.controller.playLetterPronunciation()
                }
            }
            // The swipe hint: the arrows that lead somewhere and the position.
            Rectangle {
                Layout.alignment: Qt.AlignHCenter
                implicitWidth: hintColumn.implicitWidth + Ui.dp(24)
                implicitHeight: hintColumn.implicitHeight + Ui.dp(16)
                radius: Ui.dp(12)
                color: Qt.rgba(1, 1, 1, 0.55)
                border.width: 1
                border.color: Qt.rgba(0, 0, 0, 0.12)
                ColumnLayout {
                    id: hintColumn
                    anchors.centerIn: parent
                    spacing: Ui.dp(6)
                    RowLayout {
                        Layout.alignment: Qt.AlignHCenter
                        spacing: Ui.dp(6)
                        MaterialIcon { objectName: "alphabetHintLeft"; visible: page.index > 0; name: "chevron_left"; size: 18; color: FixedColors.grey28 }
                        Text { text: "左右滑动切换字母"; textFormat: Text.PlainText; font.pixelSize: Ui.sp(13); color: FixedColors.grey28 }
                        MaterialIcon { objectName: "alphabetHintRight"; visible: page.index < page.count - 1; name: "chevron_right"; size: 18; color: FixedColors.grey28 }
                    }
                    RowLayout {
                        Layout.alignment: Qt.AlignHCenter
                        spacing: Ui.dp(8)
                        Text {
                            objectName: "alphabetPosition"
                            text: String(page.index + 1)
                            textFormat: Text.PlainText
                            font.pixelSize: Ui.sp(14)
                            font.bold: true
                            color: DesignTokens.readable(DesignTokens.primary, FixedColors.white, 4.5)
                        }
                        Text {
                            objectName: "alphabetPositionTotal"
                            text: " / " + page.count
                            textFormat: Text.PlainText
                            font.pixelSize: Ui.sp(14)
                            color: FixedColors.grey38
                        }
                        Rectangle {
                            Layout.preferredWidth: Ui.dp(page.bySize(120, 100, 80))
                            Layout.preferredHeight: Ui.dp(page.bySize(4, 3.5, 3))
                            radius: height / 2
                            color: Qt.rgba(0, 0, 0, 0.12)
                            Rectangle {
                                objectName: "alphabetPositionBar"
                                height: parent.height
                                width: page.count > 0 ? parent.width * (page.index + 1) / page.count : 0
                                radius: height / 2
                                color: DesignTokens.primary
                            }
                        }
                    }
                }
            }
        }
    }

    component LetterSections: ColumnLayout {
        spacing: Ui.dp(16)

        SectionCard {
            icon: "volume_up"
            title: "发音说明"
            Text {
                objectName: "alphabetTip"
                Layout.fillWidth: true
                text: page.letter ? page.letter.pronunciationTip : ""
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                lineHeight: 1.6
                font.pixelSize: Ui.sp(15)
                color: page.tones.textSoft
            }
        }
        FormsCard { icon: "text_fields"; title: "印刷体"; formsName: "alphabetPrintForms"; family: Qt.application.font.family }
        FormsCard {
            icon: "gesture"; title: "手写体"; formsName: "alphabetHandForms"
            family: page.controller ? page.controller.handwritingFont : "MarckScript"
        }
        SectionCard {
            icon: "menu_book"
            title: "例词学习"
            Text {
                Layout.fillWidth: true
                text: "点击发音按钮听单词读音"
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                font.pixelSize: Ui.sp(13)
                color: page.tones.textMuted
            }
            GridLayout {
                id: examples
                readonly property int perRow: page.desktop ? 2 : 1
                Layout.fillWidth: true
                columns: perRow
                rowSpacing: Ui.dp(10)
                columnSpacing: Ui.dp(10)
                Repeater {
                    model: page.letter ? page.letter.examples : []
                    AlphabetExampleItem {
                        required property string modelData
                        required property int index
                        objectName: "alphabetExample-" + index
                        Layout.fillWidth: true
                        Layout.preferredWidth: 1
                        Layout.preferredHeight: (examples.width - (examples.perRow - 1) * examples.columnSpacing)
                                                / examples.perRow / (page.desktop ? 3.5 : 4)
                        example: modelData
                        buttonSize: Ui.dp(page.bySize(48, 44, 40))
                        onSpoken: word => { if (page.controller) page.controller.playWordPronunciation(word) }
                    }
                }
            }
        }
    }

    Item {
        id: content
        anchors.fill: parent

        SwipeArea {
            onSwiped: velocity => {
                if (!page.controller)
                    return
                if (velocity > 0)
                    page.controller.previousLetter()
                else if (velocity < 0)
                    page.controller.nextLetter()
            }
        }

        Loader {
            anchors.fill: parent
            sourceComponent: page.wide ? wideLayout : narrowLayout
        }
    }

    Component {
        id: narrowLayout
        Flickable {
            id: column
            objectName: "alphabetDetailScroll"
            contentHeight: narrowColumn.implicitHeight + Ui.dp(32)
            boundsBehavior: Flickable.StopAtBounds
            flickableDirection: Flickable.VerticalFlick
            clip: true
            ScrollBar.vertical: ScrollBar {}
            ColumnLayout {
                id: narrowColumn
                x: Ui.dp(16)
                y: Ui.dp(16)
                width: column.width - Ui.dp(32)
                spacing: Ui.dp(16)
                LetterDisplay {}
                LetterSections { Layout.fillWidth: true }
            }
        }
    }

    Component {
        id: wideLayout
        RowLayout {
            spacing: Ui.dp(24)
            Item {
                Layout.fillWidth: true
                Layout.fillHeight: true
                Layout.preferredWidth: 1
                ColumnLayout {
                    anchors { left: parent.left; right: parent.right; verticalCenter: parent.verticalCenter; leftMargin: Ui.dp(24) }
                    LetterDisplay {}
                }
            }
            Flickable {
                id: sections
                objectName: "alphabetDetailScroll"
                Layout.fillWidth: true
                Layout.fillHeight: true
                Layout.preferredWidth: 1
                contentHeight: wideColumn.implicitHeight + Ui.dp(32)
                boundsBehavior: Flickable.StopAtBounds
                flickableDirection: Flickable.VerticalFlick
                clip: true
                ScrollBar.vertical: ScrollBar {}
                LetterSections {
                    id: wideColumn
                    x: 0
                    y: Ui.dp(16)
                    width: sections.width - Ui.dp(24)
                }
            }
        }
    }
}
