import QtQuick
import Queyan.Design
import Queyan.Widgets
import Queyan.Invite

// "加载更多" under the records while the server reports more. It stays
// enabled while a page loads.
Item {
    id: control

    property bool shown: false

    signal requested()

    objectName: "inviteLoadMore"
    implicitHeight: shown ? face.height + Ui.dp(24) : 0
    visible: shown

    Item {
        id: face
        anchors.centerIn: parent
        width: row.implicitWidth + Ui.dp(40)
        height: row.implicitHeight + Ui.dp(20)

        InviteGradient {
            anchors.fill: parent
            radius: height / 2
            firstColor: DesignTokens.withOpacity(DesignTokens.primary, 0.08)
            middleColor: DesignTokens.withOpacity(DesignTokens.primary, 0.08)
            lastColor: DesignTokens.withOpacity(DesignTokens.secondary, 0.08)
            borderWidth: 1
            borderColor: DesignTokens.withOpacity(DesignTokens.primary, 0.5)
        }
        Row {
            id: row
            anchors.centerIn: parent
            spacing: Ui.dp(6)
            MaterialIcon {
                anchors.verticalCenter: parent.verticalCenter
                name: "keyboard_arrow_down"
                size: 20
                color: DesignTokens.primaryText
            }
            Text {
                anchors.verticalCenter: parent.verticalCenter
                text: "加载更多"
                textFormat: Text.PlainText
                color: DesignTokens.primaryText
                font.pixelSize: Ui.sp(14)
                font.bold: true
            }
        }
        TapArea {
            objectName: "inviteLoadMoreButton"
            anchors.fill: parent
            ringRadius: height / 2
            Accessible.role: Accessible.Button
            Accessible.name: "加载更多邀请记录"
            onTapped: control.requested()
        }
    }
}
