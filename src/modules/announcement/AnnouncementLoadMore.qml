import QtQuick
import Queyan.Design
import Queyan.Widgets

// The control under the last announcement while another page may follow:
// a spinner during a load, else "点击加载更多", which asks for the next page.
Item {
    id: control

    property bool shown: false
    property bool loading: false

    signal requested()

    height: shown ? Ui.dp(64) : 0
    visible: shown

    LoadingAnimation {
        anchors.centerIn: parent
        visible: control.loading
        size: LoadingSize.Medium
    }
    Item {
        objectName: "announcementLoadMore"
        anchors.centerIn: parent
        visible: !control.loading
        width: more.implicitWidth + Ui.dp(24)
        height: more.implicitHeight + Ui.dp(16)

        Row {
            id: more
            anchors.centerIn: parent
            spacing: Ui.dp(4)
            Text {
                textFormat: Text.PlainText
                text: "点击加载更多"
                color: AppColor.themeSecondaryTextColor
                font.pixelSize: Ui.sp(14)
            }
            MaterialIcon {
                anchors.verticalCenter: parent.verticalCenter
                name: "keyboard_arrow_down"
                size: 18
                color: AppColor.themeSecondaryTextColor
            }
        }
        TapArea {
            anchors.fill: parent
            ringRadius: Ui.dp(8)
            Accessible.role: Accessible.Button
            Accessible.name: "加载更多公告"
            onTapped: control.requested()
        }
    }
}
