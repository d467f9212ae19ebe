pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Queyan.Framework
import Queyan.Design
import Queyan.Widgets

// The home feature grid: one card per learning feature, opening its page.
Item {
    id: root
    objectName: "learningGrid"

    readonly property bool dark: ThemeService.isDarkMode
    readonly property int columns: 4
    readonly property real gap: Ui.dp(12)
    readonly property var features: [
        { title: "俄语闯关", icon: "flag", route: "/quest-map" },
        { title: "语法学习", icon: "menu_book", route: "/grammar" },
        { title: "俄语字母", icon: "abc", route: "/alphabet" },
        { title: "俄语拼读", icon: "record_voice_over", route: "/pronunciation" },
        { title: "听力训练", icon: "hearing", route: "/listening-training" },
        { title: "手写体转换", icon: "edit_note", route: "/handwriting" },
        { title: "重音查询", icon: "spellcheck", route: "/stress" },
        { title: "变格查询", icon: "translate", route: "/declension" }
    ]

    implicitHeight: grid.height

    Grid {
        id: grid
        width: parent.width
        columns: root.columns
        columnSpacing: root.gap
        rowSpacing: root.gap

        Repeater {
            model: root.features

            CardFrame {
                id: card
                objectName: "learningGridCard"
                required property var modelData
                readonly property color accent: LearningCardColors.getColor(modelData.title, root.dark)

                width: (grid.width - (root.columns - 1) * root.gap) / root.columns
                padding: Ui.dp(10)
                tappable: true
                onTapped: Navigator.toNamed(card.modelData.route)
                spacing: Ui.dp(8)

                Rectangle {
                    anchors.horizontalCenter: parent.horizontalCenter
                    width: Ui.dp(44)
                    height: Ui.dp(44)
                    radius: Ui.dp(14)
                    color: DesignTokens.withOpacity(card.accent, 0.15)

                    MaterialIcon {
                        anchors.centerIn: parent
                        name: card.modelData.icon
                        size: 24
                        color: card.accent
                    }
                }

                Text {
                    width: parent.width
                    text: card.modelData.title
                    color: AppColor.themeTextColor
                    font.pixelSize: Ui.sp(12)
                    font.weight: Font.Medium
                    horizontalAlignment: Text.AlignHCenter
                    elide: Text.ElideRight
                }
            }
        }
    }
}
