import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Queyan.Design
import Queyan.Widgets

// One acknowledgement of the deletion steps, the box before the text:
//   DeleteAccountCheckTile { text: "…"; checked: flow.backupMade; onToggled: flow.backupMade = checked }
CheckBox {
    id: tile

    width: parent ? parent.width : implicitWidth
    Material.accent: DesignTokens.primary
    Accessible.name: text
    Keys.onReturnPressed: { toggle(); toggled() }
    Keys.onEnterPressed: { toggle(); toggled() }

    contentItem: Text {
        leftPadding: tile.indicator ? tile.indicator.width + tile.spacing : 0
        text: tile.text
        textFormat: Text.PlainText
        color: AppColor.themeTextColor
        font.pixelSize: Ui.sp(15)
        wrapMode: Text.Wrap
        verticalAlignment: Text.AlignVCenter
    }

    FocusRing { shown: tile.visualFocus; cornerRadius: Ui.dp(8) }
}
