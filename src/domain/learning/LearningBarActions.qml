import QtQuick
import Queyan.Design
import Queyan.Widgets
import Queyan.Domain.Learning

// The actions every learning mode's app bar carries, in one order: the
// slash, the feedback button, the mode chip and the mode's own chip (its
// progress or its group). A chip without text is left out.
Row {
    id: actions

    property bool slashShown: true
    property alias feedbackName: feedback.objectName
    // "复习模式" / "新学模式"; the chip is drawn in the primary colour in review.
    property string modeText
    property bool modeAccent: false
    property string chipText
    property alias chipName: chip.objectName

    signal slashRequested()
    signal feedbackRequested()

    anchors.verticalCenter: parent ? parent.verticalCenter : undefined
    spacing: 0

    Rectangle {
        objectName: "slashButton"
        visible: actions.slashShown
        width: Ui.dp(36)
        height: Ui.dp(36)
        anchors.verticalCenter: parent.verticalCenter
        radius: Ui.dp(10)
        color: DesignTokens.withOpacity(DesignTokens.primary, 0.1)
        border.width: 1
        border.color: DesignTokens.withOpacity(DesignTokens.primary, 0.4)
        Text {
            anchors.centerIn: parent
            text: "斩"
            font.pixelSize: Ui.sp(16)
            font.bold: true
            color: DesignTokens.primaryText
        }
        HoverHandler { id: slashHover }
        AppToolTip { visible: slashHover.hovered; text: "斩词" }
        TapArea { anchors.fill: parent; ringRadius: parent.radius; onTapped: actions.slashRequested() }
    }
    Item { visible: actions.slashShown; width: Ui.dp(8); height: 1 }
    UnifiedAppBarButton {
        id: feedback
        objectName: "feedbackButton"
        icon: "report_problem"
        tooltip: "反馈错误"
        onPressed: actions.feedbackRequested()
    }
    LearningChip {
        objectName: "modeChip"
        visible: text !== ""
        anchors.verticalCenter: parent.verticalCenter
        text: actions.modeText
        accent: actions.modeAccent
    }
    Item { visible: chip.visible; width: Ui.dp(12); height: 1 }
    LearningChip {
        id: chip
        visible: text !== ""
        anchors.verticalCenter: parent.verticalCenter
        text: actions.chipText
    }
}
