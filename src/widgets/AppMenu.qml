import QtQuick
import QtQuick.Controls
import Queyan.Design
import Queyan.Widgets

// The design system's menu: a card in the theme's colours holding
// AppMenuItems. The arrows move, Enter takes a row, Esc closes it.
Menu {
    id: menu

    padding: Ui.dp(6)
    background: Item {
        implicitWidth: Ui.dp(168)
        BoxShadow {
            anchors.fill: panel
            anchors.margins: -margin
            radius: panel.radius
            blurRadius: Ui.dp(12)
            offsetY: Ui.dp(3)
            color: DesignTokens.themeShadowColor
        }
        Rectangle {
            id: panel
            anchors.fill: parent
            radius: Ui.dp(12)
            color: AppColor.themeCardColor
            border.width: 1
            border.color: AppColor.themeBorderColor
        }
    }
}
