import QtQuick
import QtQuick.Controls
import Queyan.Framework
import Queyan.Design
import Queyan.Widgets

// A sheet of choices, the current one marked; closes with the chosen key.
Item {
    id: sheet

    // [{key, label, selected}]
    property var rows: []
    readonly property bool dark: ThemeService.isDarkMode

    objectName: "ttsChoiceSheet"
    implicitWidth: Ui.dp(480)
    implicitHeight: Math.min(list.contentHeight, Ui.dp(420)) + Ui.dp(40)

    Rectangle {
        anchors.fill: parent
        radius: Ui.dp(16)
        color: DesignTokens.tones.card
        Rectangle {
            anchors { left: parent.left; right: parent.right; bottom: parent.bottom }
            height: Ui.dp(16)
            color: parent.color
        }
    }
    Rectangle {
        anchors.horizontalCenter: parent.horizontalCenter
        y: Ui.dp(10)
        width: Ui.dp(36); height: Ui.dp(4); radius: Ui.dp(2)
        color: DesignTokens.tones.handle
    }
    ListView {
        id: list
        anchors { fill: parent; topMargin: Ui.dp(24); bottomMargin: Ui.dp(16) }
        clip: true
        model: sheet.rows
        boundsBehavior: Flickable.StopAtBounds
        delegate: Item {
            id: row
            required property var modelData
            objectName: "ttsChoice_" + modelData.key
            width: ListView.view.width
            height: Ui.dp(52)
            Text {
                anchors { left: parent.left; leftMargin: Ui.dp(24); verticalCenter: parent.verticalCenter }
                text: row.modelData.label
                font.pixelSize: Ui.sp(15)
                color: AppColor.themeTextColor
            }
            MaterialIcon {
                anchors { right: parent.right; rightMargin: Ui.dp(24); verticalCenter: parent.verticalCenter }
                name: row.modelData.selected ? "check_circle" : "radio_button_unchecked"
                size: 22
                color: row.modelData.selected ? DesignTokens.primaryText : "grey"
            }
            TapArea {
                anchors.fill: parent
                onTapped: Navigator.back(row.modelData.key)
            }
        }
    }
}
