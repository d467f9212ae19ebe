import QtQuick
import QtQuick.Controls
import Queyan.Design
import Queyan.Widgets

// A wide pill-shaped button, centred in its row.
//   CustomBtnWidget { text: "清除缓存"; onPressed: … }
Item {
    id: root

    property string text
    // Not the colour scheme's: the brand purple unless given.
    property color color: AppColor.colors.primaryColor

    signal pressed()

    implicitWidth: button.implicitWidth
    implicitHeight: button.implicitHeight

    Button {
        id: button
        objectName: "customButton"
        anchors.centerIn: parent
        implicitWidth: Math.max(Ui.dp(343), contentItem.implicitWidth + leftPadding + rightPadding)
        implicitHeight: Ui.dp(48)
        flat: true
        onClicked: root.pressed()

        background: Rectangle {
            objectName: "customButtonFace"
            radius: Ui.dp(30)
            color: button.down ? Qt.darker(root.color, 1.1) : root.color
        }
        contentItem: Text {
            text: root.text
            textFormat: Text.PlainText
            color: "black"
            font.pixelSize: Ui.sp(16)
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
        }
    }
}
