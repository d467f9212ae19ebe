import QtQuick
import QtQuick.Layouts
import Queyan.Design
import Queyan.Widgets
import Queyan.ProgressiveLearning

// The preview's explanation box: collapsed, a long text shows its first
// hundred characters; only the round toggle expands it.
ProgressiveInfoCard {
    id: box

    property string text
    property bool expanded: false

    objectName: "explanationCard"
    icon: "menu_book"
    title: "单词解释"
    trailing: TapArea {
        objectName: "explanationToggle"
        visible: ProgressivePage.explanationCollapses(box.text)
        implicitWidth: Ui.dp(28)
        implicitHeight: Ui.dp(28)
        ringRadius: width / 2
        onTapped: box.expanded = !box.expanded
        Rectangle {
            anchors.fill: parent
            radius: width / 2
            color: DesignTokens.withOpacity(DesignTokens.primary, 0.12)
        }
        MaterialIcon {
            anchors.centerIn: parent
            name: box.expanded ? "expand_less" : "expand_more"
            size: 20
            color: DesignTokens.iconOn(DesignTokens.primary, ThemeService.isDarkMode)
        }
    }

    Text {
        id: shown
        objectName: "explanationText"
        Layout.fillWidth: true
        text: ProgressivePage.explanationText(box.text, box.expanded)
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        color: AppColor.themeTextColor
        font.pixelSize: Ui.sp(14)
        lineHeight: 1.4
        Behavior on text {
            SequentialAnimation {
                NumberAnimation { target: shown; property: "opacity"; to: 0; duration: 150 }
                PropertyAction {}
                NumberAnimation { target: shown; property: "opacity"; to: 1; duration: 150 }
            }
        }
    }
}
