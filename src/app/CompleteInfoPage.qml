import QtQuick
import QtQuick.Controls

// "/completeInfo" is not built yet.
Page {
    objectName: "completeInfoPage"

    Label {
        textFormat: Text.PlainText
        anchors.centerIn: parent
        text: "用户信息完善页面 - 待实现"
    }
}
