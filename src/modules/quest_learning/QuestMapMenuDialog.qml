pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Queyan.Framework
import Queyan.Design
import Queyan.Widgets

// The map's menu: unlock every level or reset the progress. It answers
// "unlock" or "reset"; "取消" answers nothing.
AppDialog {
    id: dialog

    objectName: "questMapMenu"
    title: "更多选项"
    initialFocus: unlockEntry

    component Entry: TapArea {
        id: entry
        property string icon
        property string label
        Layout.fillWidth: true
        implicitHeight: Ui.dp(48)
        ringRadius: Ui.dp(8)
        RowLayout {
            anchors { fill: parent; leftMargin: Ui.dp(8); rightMargin: Ui.dp(8) }
            spacing: Ui.dp(16)
            MaterialIcon {
                name: entry.icon
                size: 24
                color: DesignTokens.primaryText
            }
            Text {
                Layout.fillWidth: true
                text: entry.label
                textFormat: Text.PlainText
                color: DesignTokens.tones.text
                font.pixelSize: Ui.sp(16)
            }
        }
    }

    Entry {
        id: unlockEntry
        objectName: "questMenuUnlock"
        icon: "lock_open"
        label: "解锁所有关卡"
        onTapped: Navigator.back("unlock")
    }
    Entry {
        objectName: "questMenuReset"
        icon: "refresh"
        label: "重置进度"
        onTapped: Navigator.back("reset")
    }

    buttons: [
        DialogButton { objectName: "questMenuCancel"; text: "取消"; onTapped: Navigator.back() }
    ]
}
