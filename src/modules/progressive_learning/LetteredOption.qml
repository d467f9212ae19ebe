import QtQuick
import QtQuick.Layouts
import Queyan.Design
import Queyan.Widgets
import Queyan.ProgressiveLearning

// One lettered option of the progressive question stages (four-choice,
// listening, sentence fill): the letter badge, the text and, once the
// question is answered, its look and mark. Only an unanswered option reacts.
//   LetteredOption { position: 0; text: "书"; look: ProgressivePage.optionLook(0, selected, correct); onChosen: … }
TapArea {
    id: option

    // The place in the list, which gives the letter.
    property int position
    property string text
    // "unanswered", "pickedRight", "pickedWrong", "right" or "dimmed".
    property string look: "unanswered"
    property real textSize: 16
    property int textWeight: Font.Normal
    // A right option not picked shows the filled tick, not the outlined one.
    property bool filledRightMark: false

    signal chosen()

    readonly property bool dark: ThemeService.isDarkMode
    readonly property color green: FixedColors.green57
    readonly property color red: FixedColors.red52
    readonly property color tint: look === "pickedRight" || look === "right" ? green
                                  : look === "pickedWrong" ? red : DesignTokens.primary
    readonly property bool marked: look !== "unanswered" && look !== "dimmed"
    readonly property color ink: marked ? DesignTokens.textOn(tint, dark) : AppColor.themeTextColor

    objectName: "letteredOption_" + position
    Layout.fillWidth: true
    enabled: look === "unanswered"
    implicitHeight: Math.max(Ui.dp(60), row.implicitHeight + Ui.dp(28))
    ringRadius: face.radius
    opacity: look === "dimmed" ? 0.55 : 1
    onTapped: option.chosen()

    Rectangle {
        id: face
        anchors.fill: parent
        radius: Ui.dp(16)
        color: option.marked ? DesignTokens.withOpacity(option.tint, option.dark ? 0.22 : 0.12)
                             : (option.containsMouse && option.enabled ? DesignTokens.withOpacity(DesignTokens.primary, 0.08)
                                                                       : AppColor.themeCardColor)
        border.width: option.marked ? 2 : 1
        border.color: option.marked ? option.tint : AppColor.themeBorderColor
    }

    RowLayout {
        id: row
        anchors.fill: parent
        anchors.leftMargin: Ui.dp(16)
        anchors.rightMargin: Ui.dp(16)
        spacing: Ui.dp(14)

        Rectangle {
            Layout.preferredWidth: Ui.dp(32)
            Layout.preferredHeight: Ui.dp(32)
            radius: width / 2
            color: option.marked ? DesignTokens.readable(option.tint, "white", 4.5)
                                 : DesignTokens.withOpacity(DesignTokens.primary, 0.12)
            Text {
                objectName: "optionLetter"
                anchors.centerIn: parent
                text: ProgressivePage.optionLetter(option.position)
                textFormat: Text.PlainText
                color: option.marked ? "white" : DesignTokens.primaryText
                font.pixelSize: Ui.sp(15)
                font.bold: true
            }
        }
        Text {
            objectName: "optionText"
            Layout.fillWidth: true
            text: option.text
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            color: option.ink
            font.pixelSize: Ui.sp(option.textSize)
            font.weight: option.marked ? Font.DemiBold : option.textWeight
        }
        MaterialIcon {
            objectName: "optionMark"
            visible: option.marked
            name: option.look === "pickedRight" ? "check_circle"
                  : option.look === "pickedWrong" ? "cancel"
                  : option.filledRightMark ? "check_circle" : "check_circle_outline"
            size: 24
            color: DesignTokens.iconOn(option.tint, option.dark)
        }
    }
}
