import QtQuick
import Queyan.Design

// One snack bar at the bottom edge for its time.
Rectangle {
    id: snackbar

    property string title
    property string message
    property int durationMs: 3000

    objectName: "snackbar"
    x: 16
    width: parent ? parent.width - 32 : 0
    height: column.implicitHeight + 28
    radius: 8
    color: FixedColors.grey21
    opacity: 0

    Column {
        id: column
        anchors { left: parent.left; right: parent.right; verticalCenter: parent.verticalCenter; margins: 16 }
        spacing: 2

        Text {
            width: parent.width
            text: snackbar.title
            textFormat: Text.PlainText
            color: "white"
            font.bold: true
            font.pixelSize: Ui.sp(15)
            visible: text.length > 0
            elide: Text.ElideRight
        }
        Text {
            width: parent.width
            text: snackbar.message
            textFormat: Text.PlainText
            color: "white"
            font.pixelSize: Ui.sp(14)
            wrapMode: Text.Wrap
        }
    }

    SequentialAnimation {
        running: true
        NumberAnimation { target: snackbar; property: "opacity"; to: 1; duration: 200 }
        PauseAnimation { duration: snackbar.durationMs }
        NumberAnimation { target: snackbar; property: "opacity"; to: 0; duration: 200 }
        ScriptAction { script: snackbar.destroy() }
    }
}
