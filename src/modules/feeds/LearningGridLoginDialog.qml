import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Queyan.Framework
import Queyan.Design
import Queyan.Widgets

// The word-book store asks for a signed-in user: true means "去登录".
Item {
    id: dialog
    objectName: "learningGridLoginDialog"

    implicitWidth: 360
    implicitHeight: column.implicitHeight + 48

    ColumnLayout {
        id: column
        anchors { fill: parent; margins: 24 }
        spacing: 16

        RowLayout {
            spacing: 8
            MaterialIcon { name: "person"; color: DesignTokens.primary }
            Label {
                text: "请先登录"
                font.pixelSize: Ui.sp(20)
                font.bold: true
            }
        }
        Label {
            Layout.fillWidth: true
            text: "登录后即可访问词书商店，浏览和添加精选词书资源"
            wrapMode: Text.Wrap
        }
        RowLayout {
            Layout.alignment: Qt.AlignRight
            spacing: 8
            Button {
                objectName: "learningGridLoginCancel"
                flat: true
                text: "取消"
                onClicked: Navigator.back(false)
            }
            Button {
                objectName: "learningGridLoginConfirm"
                text: "去登录"
                highlighted: true
                onClicked: Navigator.back(true)
            }
        }
    }
}
