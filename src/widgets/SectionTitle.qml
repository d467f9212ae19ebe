import QtQuick
import Queyan.Design
import Queyan.Widgets

// The heading row of a card's section: a short accent bar (the theme's
// primary to secondary), the icon in primary and the title in bold. It
// follows the theme by itself.
//   SectionTitle { title: "核心数据"; icon: "analytics" }
Row {
    id: heading

    required property string title
    // A Material icon name.
    required property string icon

    spacing: Ui.dp(8)

    Rectangle {
        anchors.verticalCenter: parent.verticalCenter
        width: Ui.dp(4)
        height: Ui.dp(20)
        radius: width / 2
        gradient: Gradient {
            GradientStop { position: 0; color: DesignTokens.primary }
            GradientStop { position: 1; color: DesignTokens.secondary }
        }
    }
    MaterialIcon {
        anchors.verticalCenter: parent.verticalCenter
        name: heading.icon
        size: 20
        color: DesignTokens.primaryText
    }
    Text {
        objectName: "sectionTitleText"
        anchors.verticalCenter: parent.verticalCenter
        text: heading.title
        textFormat: Text.PlainText
        color: DesignTokens.tones.text
        font.pixelSize: Ui.sp(17)
        font.bold: true
    }
}
