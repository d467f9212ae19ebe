import QtQuick
import QtQuick.Layouts
import Queyan.Design
import Queyan.Widgets

// One answer option of a quiz: the letter badge, the text and, once the
// answer is judged, its verdict. The look follows from three facts, picked,
// the answer and judged:
//   idle      not picked, not judged
//   selected  picked, not judged yet
//   correct   picked and right
//   wrong     picked, not right
//   revealed  right, not picked
//   disabled  neither, once judged
// Only an option not judged yet takes a tap, Enter on its focus, or its keys
// (A–D and 1–4 by its position). The modes draw it in their own colours and
// sizes: those are parameters, the looks are one.
//   AnswerOption { position: index; text: modelData; picked: index === chosen; isAnswer: index === answer; judged: chosen >= 0; onChosen: pick(index) }
TapArea {
    id: option

    // The place in the list, which gives the letter and the keys.
    property int position
    property string letter: String.fromCharCode(65 + position)
    property string text
    property bool picked: false
    property bool isAnswer: false
    property bool judged: false
    // The letter and number keys pick it too.
    property bool keysEnabled: true
    // The words of the text are tapped for a look-up (a Ruzezon run as Ruzezon).
    property bool tappableWords: false

    signal chosen()
    signal wordTapped(string word)

    readonly property string look: !judged ? (picked ? "selected" : "idle")
                                   : isAnswer ? (picked ? "correct" : "revealed")
                                   : picked ? "wrong" : "disabled"
    readonly property bool dark: ThemeService.isDarkMode

    // The verdicts' colours and the pick's.
    property color rightColor: FixedColors.green57
    property color wrongColor: FixedColors.red52
    property color pickColor: DesignTokens.primary
    readonly property color tone: look === "correct" || look === "revealed" ? rightColor
                                  : look === "wrong" ? wrongColor : pickColor
    // Whether a pick not judged yet is drawn in its colour, or looks idle.
    property bool marksPick: true
    readonly property bool marked: look === "correct" || look === "wrong" || look === "revealed"
                                   || (look === "selected" && marksPick)

    // The face: idle, under the pointer, disabled; the tone's share in a
    // marked face and in the revealed one, and in the revealed border.
    property real radius: Ui.dp(16)
    property color faceColor: AppColor.themeCardColor
    property color hoverColor: faceColor
    property color disabledColor: faceColor
    property real disabledOpacity: 1
    property color outlineColor: AppColor.themeBorderColor
    property real outlineWidth: 1
    property real markedBorderWidth: 2
    property real markedFill: 0.12
    property real revealedFill: markedFill
    property real revealedBorder: 1
    property bool animated: false
    property real minimumHeight: Ui.dp(60)
    property real verticalPadding: Ui.dp(14)
    property real sidePadding: Ui.dp(16)
    property real spacing: Ui.dp(14)

    // The badge unmarked; marked it is solid under a white letter, or (not
    // solid) the tone's tint under a letter readable on it.
    property real badgeSize: Ui.dp(32)
    property real badgeRadius: badgeSize / 2
    property color badgeColor: DesignTokens.withOpacity(DesignTokens.primary, 0.12)
    property color badgeBorder: "transparent"
    property real badgeBorderWidth: 0
    property color letterColor: DesignTokens.primaryText
    property real letterSize: 15
    property bool solidBadge: true
    property color solidBadgeColor: DesignTokens.readable(tone, FixedColors.white, 4.5)
    property real softBadgeFill: 0.2
    // The verdict's tick or cross stands in the badge for the letter.
    property bool verdictInBadge: false

    // The text: bold in these looks.
    property real textSize: 16
    property int textWeight: Font.Normal
    property var boldLooks: ["selected", "correct", "wrong", "revealed"]
    property color textColor: AppColor.themeTextColor
    property color markedTextColor: DesignTokens.textOn(tone, dark)
    property color disabledTextColor: textColor
    property string textName: "optionText"
    readonly property color ink: marked ? markedTextColor : look === "disabled" ? disabledTextColor : textColor

    // The trailing mark of each look; a look without one shows none.
    property var marks: ({ correct: "check_circle", wrong: "cancel", revealed: "check_circle_outline" })
    property color markColor: DesignTokens.iconOn(tone, dark)
    property real markSize: 24
    property string markName: "optionMark"

    // Items between the text and the mark (a speaker).
    default property alias trailing: extras.data

    readonly property color badgeFill: !marked ? badgeColor
                                       : solidBadge ? solidBadgeColor : DesignTokens.withOpacity(tone, softBadgeFill)

    Layout.fillWidth: true
    implicitHeight: Math.max(minimumHeight, row.implicitHeight + 2 * verticalPadding)
    enabled: !judged
    ringRadius: radius
    opacity: look === "disabled" ? disabledOpacity : 1
    Accessible.name: letter + " " + text
    onTapped: option.chosen()

    Shortcut {
        sequences: [option.letter, String(option.position + 1)]
        enabled: option.keysEnabled && option.enabled && option.visible && option.position >= 0 && option.position < 4
        onActivated: option.chosen()
    }

    Rectangle {
        anchors.fill: parent
        radius: option.radius
        color: option.look === "revealed" ? DesignTokens.withOpacity(option.tone, option.revealedFill)
               : option.marked ? DesignTokens.withOpacity(option.tone, option.markedFill)
               : option.look === "disabled" ? option.disabledColor
               : option.containsMouse && option.enabled ? option.hoverColor : option.faceColor
        border.width: option.marked ? option.markedBorderWidth : option.outlineWidth
        border.color: !option.marked ? option.outlineColor
                      : option.look === "revealed" ? DesignTokens.withOpacity(option.tone, option.revealedBorder) : option.tone
        Behavior on color { enabled: option.animated; ColorAnimation { duration: 200 } }
        Behavior on border.color { enabled: option.animated; ColorAnimation { duration: 200 } }
    }

    RowLayout {
        id: row
        anchors.fill: parent
        anchors.leftMargin: option.sidePadding
        anchors.rightMargin: option.sidePadding
        // Gaps as margins: an empty slot for extras takes none.
        spacing: 0

        Rectangle {
            Layout.preferredWidth: option.badgeSize
            Layout.preferredHeight: option.badgeSize
            radius: option.badgeRadius
            color: option.badgeFill
            border.width: option.badgeBorderWidth
            border.color: option.marked ? option.badgeFill : option.badgeBorder
            readonly property bool verdict: option.verdictInBadge && option.marked && option.look !== "selected"
            Text {
                objectName: "optionLetter"
                anchors.centerIn: parent
                visible: !parent.verdict
                text: option.letter
                textFormat: Text.PlainText
                color: !option.marked ? option.letterColor
                       : option.solidBadge ? FixedColors.white : DesignTokens.textOn(option.tone, option.dark)
                font.pixelSize: Ui.sp(option.letterSize)
                font.bold: true
            }
            MaterialIcon {
                anchors.centerIn: parent
                visible: parent.verdict
                name: option.look === "wrong" ? "close" : "check"
                size: 18
                color: FixedColors.white
            }
        }
        Text {
            objectName: option.tappableWords ? "" : option.textName
            visible: !option.tappableWords
            Layout.fillWidth: true
            Layout.leftMargin: option.spacing
            text: option.text
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            color: option.ink
            font.pixelSize: Ui.sp(option.textSize)
            font.weight: option.boldLooks.indexOf(option.look) >= 0 ? Font.DemiBold : option.textWeight
        }
        Loader {
            Layout.fillWidth: true
            Layout.leftMargin: option.spacing
            visible: active
            active: option.tappableWords
            sourceComponent: ClickableText {
                objectName: option.textName
                text: option.text
                isRuzezon: /[а-яё]/i.test(option.text)
                font.pixelSize: Ui.sp(option.textSize)
                font.weight: option.boldLooks.indexOf(option.look) >= 0 ? Font.DemiBold : option.textWeight
                color: option.ink
                onWordTap: word => option.wordTapped(word)
            }
        }
        Row {
            id: extras
            Layout.leftMargin: implicitWidth > 0 ? option.spacing : 0
            spacing: option.spacing
        }
        MaterialIcon {
            objectName: option.markName
            Layout.leftMargin: option.spacing
            visible: name !== ""
            name: option.marks[option.look] ?? ""
            size: option.markSize
            color: option.markColor
        }
    }
}
