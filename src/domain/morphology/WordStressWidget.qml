import QtQuick
import Queyan.Design
import Queyan.Widgets
import Queyan.Domain.Morphology

// A Ruzezon word with its stress marked, looked up by the view itself: the
// plain word while it loads (dimmed, with a spinner when asked), the stressed
// form once the server found one, with an optional copy icon and, in the
// standard style, a badge rating the server's confidence. It takes no space
// when there is nothing to show (a failed look-up, no stress), so it can sit
// under any word unchecked.
//   WordStressWidget { word: "молоко"; fontSize: 16; displayStyle: WordStressDisplayStyle.Standard }
Item {
    id: root

    property string word
    property real fontSize: 16
    // Unset: white in the dark theme, #363636 in the light one.
    property var textColor: null
    property bool showLoading: false
    property bool showCopyButton: false
    property int displayStyle: WordStressDisplayStyle.Standard
    // Qt.AlignHCenter, or Qt.AlignLeft for the leading edge.
    property int alignment: Qt.AlignHCenter

    readonly property bool dark: ThemeService.isDarkMode
    // The primary colour, lifted on the dark theme so it reads there.
    readonly property color primary: dark ? Qt.lighter(DesignTokens.primary, 1.6) : DesignTokens.primary
    readonly property bool standard: displayStyle === WordStressDisplayStyle.Standard
    readonly property bool centred: alignment === Qt.AlignHCenter
    readonly property color plainColor: textColor !== null && textColor !== undefined ? textColor
                                                                                      : DesignTokens.tones.textEmphasis
    readonly property bool spinning: showLoading && stress.loading
    // Badge colours by level (high, medium, low, no stress), text on the theme.
    readonly property var badgeTexts: [DesignTokens.tones.successText, DesignTokens.tones.warningText,
                                        DesignTokens.tones.errorText, DesignTokens.tones.textMuted]
    readonly property var badgeFills: [FixedColors.green64, FixedColors.orange72, FixedColors.red56, FixedColors.grey65]
    readonly property var badgeIcons: ["check_circle_outline", "info_outline", "warning_amber", "highlight_off"]

    // Something to draw (not the effective visibility, which follows the parent).
    readonly property bool shown: stress.shown

    objectName: "wordStressWidget"
    visible: shown
    implicitWidth: shown ? body.implicitWidth + body.x * 2 : 0
    implicitHeight: shown ? body.implicitHeight + body.y * 2 : 0

    WordStressState {
        id: stress
        objectName: "wordStressState"
        word: root.word
    }

    Column {
        id: body
        x: root.standard ? Ui.dp(8) : 0
        y: root.standard ? Ui.dp(4) : 0
        width: root.centred ? root.width - x * 2 : implicitWidth
        spacing: Ui.dp(4)

        Item {
            id: line
            readonly property real iconSide: Ui.sp(root.fontSize * 0.8)
            readonly property real iconsWidth: (copyButton.visible ? iconSide + Ui.dp(6) : 0)
                                               + (spinner.visible ? iconSide + Ui.dp(6) : 0)
            width: root.centred ? body.width : wordText.implicitWidth + iconsWidth
            implicitWidth: wordText.implicitWidth + iconsWidth
            implicitHeight: Math.max(wordText.implicitHeight, iconSide)

            TextEdit {
                id: wordText
                objectName: "wordStressText"
                readonly property bool showsStressed: stress.stressed && !stress.failed && !root.spinning
                x: root.centred ? Math.max(0, (line.width - width - line.iconsWidth) / 2) : 0
                width: Math.min(implicitWidth, line.width - line.iconsWidth)
                anchors.verticalCenter: parent.verticalCenter
                readOnly: true
                selectByMouse: true
                textFormat: TextEdit.PlainText
                wrapMode: TextEdit.Wrap
                horizontalAlignment: root.centred ? TextEdit.AlignHCenter : TextEdit.AlignLeft
                text: ShownText.clip(showsStressed ? stress.stressedWord : root.word, ShownText.word)
                opacity: root.spinning ? 0.6 : 1
                color: showsStressed && root.standard ? root.primary : root.plainColor
                font.pixelSize: Ui.sp(root.fontSize)
                font.weight: !showsStressed ? Font.Normal : root.standard ? Font.DemiBold : Font.Medium
            }
            Item {
                id: copyButton
                objectName: "wordStressCopy"
                visible: root.showCopyButton && stress.successful
                x: wordText.x + wordText.width + Ui.dp(6)
                anchors.verticalCenter: parent.verticalCenter
                width: line.iconSide
                height: line.iconSide
                MaterialIcon {
                    anchors.centerIn: parent
                    name: "content_copy"
                    size: root.fontSize * 0.8
                    color: root.primary
                }
                TapArea {
                    anchors.fill: parent
                    anchors.margins: -Ui.dp(4)
                    ringRadius: Ui.dp(4)
                    onTapped: stress.copy()
                }
            }
            ProgressRing {
                id: spinner
                objectName: "wordStressSpinner"
                visible: root.spinning
                x: wordText.x + wordText.width + (copyButton.visible ? line.iconSide + Ui.dp(12) : Ui.dp(6))
                anchors.verticalCenter: parent.verticalCenter
                width: line.iconSide
                height: line.iconSide
                strokeWidth: Ui.dp(2)
                color: root.primary
            }
        }

        Rectangle {
            id: badge
            objectName: "wordStressBadge"
            readonly property color ink: root.badgeTexts[stress.badgeLevel]
            visible: root.standard && stress.successful
            x: root.centred ? (body.width - width) / 2 : 0
            width: badgeRow.implicitWidth + Ui.dp(16)
            height: badgeRow.implicitHeight + Ui.dp(6)
            radius: height / 2
            color: DesignTokens.withOpacity(root.badgeFills[stress.badgeLevel], root.dark ? 0.15 : 0.1)
            border.width: 1
            border.color: DesignTokens.withOpacity(ink, 0.3)
            Row {
                id: badgeRow
                anchors.centerIn: parent
                spacing: Ui.dp(4)
                MaterialIcon {
                    anchors.verticalCenter: parent.verticalCenter
                    name: root.badgeIcons[stress.badgeLevel]
                    size: root.fontSize * 0.7
                    color: badge.ink
                }
                Text {
                    objectName: "wordStressBadgeText"
                    anchors.verticalCenter: parent.verticalCenter
                    text: "可信度: " + stress.badgeLabel
                    textFormat: Text.PlainText
                    color: badge.ink
                    font.pixelSize: Ui.sp(root.fontSize * 0.7)
                    font.weight: Font.Medium
                }
            }
        }
    }
}
