import QtQuick
import Queyan.Design
import Queyan.Widgets
import Queyan.Domain.Recordings

// The two tabs of the recordings panel. Their counts are not shown: each
// button says its count to assistive technology only.
Rectangle {
    id: bar

    property bool isDarkMode: false
    property WordPronunciationController controller

    readonly property int currentTab: controller ? controller.currentTab : 0

    component TabButton: Rectangle {
        id: button

        property int index
        property string icon
        property string label
        property bool isSelected
        property int count

        readonly property color foreground: isSelected ? "white" : AppColor.themeSecondaryTextColor

        objectName: "pronunciationTab" + index
        width: (bar.width - row.spacing - 2 * row.x) / 2
        height: Ui.dp(40) + Ui.sp(4)
        radius: Ui.dp(16)
        color: "transparent"

        Accessible.role: Accessible.Button
        Accessible.name: label + " Tab"
        Accessible.description: "共" + count + "个发音"

        // The selected fill as a layer of its own: a gradient switched on the
        // button itself by a binding was left unpainted, white on the pale strip.
        Rectangle {
            objectName: "pronunciationTabFill"
            anchors.fill: parent
            radius: parent.radius
            visible: button.isSelected
            gradient: Gradient {
                orientation: Gradient.Horizontal
                GradientStop { position: 0; color: DesignTokens.readable(DesignTokens.primary, "white", 4.5) }
                GradientStop { position: 1; color: DesignTokens.withOpacity(DesignTokens.readable(DesignTokens.primary, "white", 4.5), 0.8) }
            }
        }
        BoxShadow {
            anchors.fill: parent
            anchors.margins: -margin
            z: -1
            visible: button.isSelected
            radius: button.radius
            blurRadius: Ui.dp(8)
            offsetY: Ui.dp(2)
            color: DesignTokens.withOpacity(DesignTokens.primary, 0.25)
        }
        Row {
            anchors.centerIn: parent
            width: Math.min(implicitWidth, button.width - Ui.dp(16))
            spacing: Ui.dp(6)
            MaterialIcon {
                id: glyph
                anchors.verticalCenter: parent.verticalCenter
                name: button.icon
                size: 18
                color: button.foreground
            }
            Text {
                anchors.verticalCenter: parent.verticalCenter
                width: Math.min(implicitWidth, button.width - Ui.dp(16) - glyph.width - parent.spacing)
                text: button.label
                textFormat: Text.PlainText
                elide: Text.ElideRight
                maximumLineCount: 1
                font.pixelSize: Ui.sp(14)
                font.bold: button.isSelected
                color: button.foreground
            }
        }
        TapArea {
            anchors.fill: parent
            ringRadius: button.radius
            onTapped: if (bar.controller) bar.controller.switchTab(button.index)
        }
    }

    objectName: "pronunciationTabBar"
    implicitHeight: row.implicitHeight + 2 * row.y
    radius: Ui.dp(20)
    color: isDarkMode ? DesignTokens.tonesFor(true).rowFill : DesignTokens.withOpacity(DesignTokens.primary, 0.06)

    Row {
        id: row
        x: Ui.dp(4)
        y: Ui.dp(4)
        spacing: Ui.dp(8)
        TabButton {
            index: 0
            icon: "people_outline"
            label: "用户发音"
            isSelected: bar.currentTab === 0
            count: bar.controller ? bar.controller.allPronunciations.count : 0
        }
        TabButton {
            index: 1
            icon: "person_outline"
            label: "我的发音"
            isSelected: bar.currentTab === 1
            count: bar.controller ? bar.controller.myPronunciations.count : 0
        }
    }
}
