import QtQuick
import QtQuick.Controls.Material

ApplicationWindow {
    id: window
    objectName: "appWindow"
    width: 1100
    height: 760
    minimumWidth: 360
    minimumHeight: 520
    visible: true
    title: "雀言坊"
}
