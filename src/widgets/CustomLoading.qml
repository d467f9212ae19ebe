import QtQuick
import Queyan.Widgets
import Queyan.Design

// A dark translucent box with the loading picture, stacked over a page while
// an operation runs; bind `visible` to the busy flag. Hidden, it takes no
// space and no taps.
Item {
    id: root

    implicitWidth: visible ? Ui.dp(120) : 0
    implicitHeight: visible ? Ui.dp(120) : 0

    Rectangle {
        objectName: "customLoadingBox"
        anchors.centerIn: parent
        width: Ui.dp(120)
        height: Ui.dp(120)
        radius: Ui.dp(15)
        color: AppColor.colors.maskColor

        Item {
            anchors.centerIn: parent
            width: Ui.dp(48)
            height: Ui.dp(48)
            LoadingAnimation {
                anchors.centerIn: parent
                type: LoadingType.Gif
                size: LoadingSize.Large
                showBackground: false
                fullScreen: false
            }
        }
    }
}
