import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Queyan.Design
import Queyan.Framework
import Queyan.Widgets

// The account section of the study settings: its title and the tile that
// starts the account deletion steps. It holds no state; the steps live on
// their own page.
//   AccountSettingsWidget { width: parent.width; backdrop: background }
Column {
    id: section

    // The picture the tile's frosted glass blurs (the page's background).
    property Item backdrop: null

    objectName: "accountSettingsWidget"
    spacing: Ui.dp(12)

    function openDeletion() { Navigator.toNamed("/delete-account-flow") }

    Row {
        objectName: "accountSectionTitle"
        spacing: Ui.dp(8)

        Rectangle {
            anchors.verticalCenter: parent.verticalCenter
            width: Ui.dp(4)
            height: Ui.dp(18)
            radius: Ui.dp(2)
            color: DesignTokens.primary
        }
        Text {
            anchors.verticalCenter: parent.verticalCenter
            text: "账号"
            textFormat: Text.PlainText
            font.pixelSize: Ui.sp(17)
            font.bold: true
            color: AppColor.themeTextColor
        }
    }

    SettingsCardWidget {
        id: tile

        readonly property color warning: FixedColors.orange72

        objectName: "deleteAccountTile"
        width: parent.width
        backdrop: section.backdrop
        tappable: true
        onTapped: section.openDeletion()

        RowLayout {
            width: parent.width
            spacing: Ui.dp(12)

            Rectangle {
                objectName: "deleteAccountBadge"
                implicitWidth: Ui.dp(40)
                implicitHeight: Ui.dp(40)
                radius: Ui.dp(12)
                color: tile.warning

                MaterialIcon {
                    anchors.centerIn: parent
                    name: "warning"
                    size: 22
                    color: "white"
                }
            }
            Column {
                Layout.fillWidth: true
                spacing: Ui.dp(2)

                Text {
                    width: parent.width
                    text: "注销账号"
                    textFormat: Text.PlainText
                    color: AppColor.themeTextColor
                    font.bold: true
                    font.pixelSize: Ui.sp(16)
                    wrapMode: Text.Wrap
                }
                Text {
                    width: parent.width
                    text: "谨慎操作：注销将清除账户数据且不可恢复"
                    textFormat: Text.PlainText
                    color: AppColor.themeSecondaryTextColor
                    font.pixelSize: Ui.sp(13)
                    wrapMode: Text.Wrap
                }
            }
            Button {
                id: start

                objectName: "deleteAccountStart"
                text: "开始"
                flat: true
                Material.foreground: DesignTokens.primaryText
                Accessible.name: "开始注销账号"
                Keys.onReturnPressed: clicked()
                Keys.onEnterPressed: clicked()
                onClicked: section.openDeletion()

                FocusRing { shown: start.visualFocus; cornerRadius: Ui.dp(10) }
            }
        }
    }
}
