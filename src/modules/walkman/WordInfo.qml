import QtQuick
import QtQuick.Layouts
import Queyan.Framework
import Queyan.Design
import Queyan.Widgets
import Queyan.Walkman

// The current word: the word, its pronunciation in the handwriting face,
// the meaning and the example. A tap (or Enter) opens it in the dictionary.
// Hidden by the settings it fades out but keeps its place.
Item {
    id: info

    property bool large: false
    readonly property WalkmanController controller: Registry.find("WalkmanController")
    readonly property bool hasWord: controller ? controller.hasCurrentWord : false
    readonly property var word: hasWord ? controller.currentWord : null
    readonly property string wordText: word ? word.word : ""
    readonly property string pronunciation: word ? word.pronunciation : ""
    readonly property string translation: word ? word.translation : ""
    readonly property string example: word ? word.examples : ""
    readonly property string exampleTranslation: word ? word.exampleTranslation : ""
    readonly property bool shown: controller ? controller.config.showWordInfo : true

    signal tapped()

    objectName: "walkmanWordInfo"
    implicitHeight: hasWord ? column.implicitHeight + 2 * Ui.dp(24) : 0

    WalkmanPanel {
        id: card
        objectName: "walkmanWordCard"
        anchors.fill: parent
        visible: info.hasWord
        radius: Ui.dp(32)
        opacity: info.shown ? 1 : 0
        Behavior on opacity { NumberAnimation { duration: 200 } }

        TapArea {
            objectName: "walkmanWordTap"
            anchors.fill: parent
            ringRadius: card.radius
            enabled: info.hasWord
            onTapped: info.tapped()
        }

        ColumnLayout {
            id: column
            anchors { left: parent.left; right: parent.right; top: parent.top; margins: Ui.dp(24) }
            spacing: Ui.dp(12)

            Rectangle {
                Layout.alignment: Qt.AlignHCenter
                implicitWidth: hintRow.implicitWidth + Ui.dp(20)
                implicitHeight: hintRow.implicitHeight + Ui.dp(8)
                radius: height / 2
                color: DesignTokens.withOpacity(DesignTokens.primary, 0.1)
                Row {
                    id: hintRow
                    anchors.centerIn: parent
                    spacing: Ui.dp(4)
                    MaterialIcon { name: "touch_app"; size: 14; color: DesignTokens.primaryText }
                    Text {
                        text: "点击查看详情"
                        textFormat: Text.PlainText
                        color: DesignTokens.primaryText
                        font.pixelSize: Ui.sp(12)
                    }
                }
            }
            Text {
                id: wordLabel
                objectName: "walkmanWord"
                Layout.fillWidth: true
                horizontalAlignment: Text.AlignHCenter
                text: ShownText.clip(info.wordText, ShownText.word)
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                maximumLineCount: 3
                elide: Text.ElideRight
                color: DesignTokens.primaryText
                font.pixelSize: Ui.sp(info.large ? 48 : 40)
                font.bold: true
                font.letterSpacing: 1.2

                // The glow is a copy of the word beneath it: a text style
                // (Raised, Outline) over a colour emoji overflows the font
                // engine's glyph buffer and kills the program.
                Text {
                    z: -1
                    y: 1
                    enabled: false // decoration: nothing to read or tap
                    width: wordLabel.width
                    horizontalAlignment: wordLabel.horizontalAlignment
                    text: wordLabel.text
                    textFormat: Text.PlainText
                    wrapMode: wordLabel.wrapMode
                    maximumLineCount: wordLabel.maximumLineCount
                    elide: wordLabel.elide
                    color: DesignTokens.withOpacity(DesignTokens.primary, 0.25)
                    font: wordLabel.font
                }
            }
            Text {
                objectName: "walkmanPronunciation"
                visible: info.pronunciation !== ""
                Layout.fillWidth: true
                horizontalAlignment: Text.AlignHCenter
                text: "[" + ShownText.clip(info.pronunciation, ShownText.word) + "]"
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                color: DesignTokens.tones.loadingText
                font: WalkmanViews.pronunciationFont(Ui.sp(info.large ? 18 : 16))
            }
            Text {
                objectName: "walkmanTranslation"
                Layout.fillWidth: true
                horizontalAlignment: Text.AlignHCenter
                text: ShownText.clip(info.translation, ShownText.line)
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                color: AppColor.themeTextColor
                font.pixelSize: Ui.sp(info.large ? 24 : 20)
                font.weight: Font.DemiBold
            }
            Rectangle {
                objectName: "walkmanExampleBox"
                visible: info.example !== ""
                Layout.fillWidth: true
                implicitHeight: example.implicitHeight + 2 * Ui.dp(16)
                radius: Ui.dp(16)
                color: DesignTokens.withOpacity(DesignTokens.primary, 0.06)
                border.width: 1
                border.color: DesignTokens.withOpacity(DesignTokens.primary, 0.18)
                ColumnLayout {
                    id: example
                    anchors { left: parent.left; right: parent.right; top: parent.top; margins: Ui.dp(16) }
                    spacing: Ui.dp(8)
                    Row {
                        spacing: Ui.dp(6)
                        MaterialIcon { name: "format_quote"; size: 18; color: DesignTokens.iconOn(DesignTokens.secondary, ThemeService.isDarkMode) }
                        Text {
                            text: "例句"
                            textFormat: Text.PlainText
                            color: DesignTokens.textOn(DesignTokens.secondary, ThemeService.isDarkMode)
                            font.pixelSize: Ui.sp(14)
                            font.weight: Font.DemiBold
                        }
                    }
                    Text {
                        objectName: "walkmanExample"
                        Layout.fillWidth: true
                        text: ShownText.clip(info.example, ShownText.line)
                        textFormat: Text.PlainText
                        wrapMode: Text.Wrap
                        color: AppColor.themeTextColor
                        font.pixelSize: Ui.sp(info.large ? 18 : 16)
                    }
                    Text {
                        objectName: "walkmanExampleTranslation"
                        visible: info.exampleTranslation !== ""
                        Layout.fillWidth: true
                        text: ShownText.clip(info.exampleTranslation, ShownText.line)
                        textFormat: Text.PlainText
                        wrapMode: Text.Wrap
                        color: AppColor.themeSecondaryTextColor
                        font.pixelSize: Ui.sp(info.large ? 15 : 14)
                    }
                }
            }
        }
    }
}
