import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Queyan.Design
import Queyan.Widgets

// The reminder's time picker: hours 00–23 and minutes 00–59 on two wheels,
// always light (white, black text, the primary colour), in the dark theme
// too. "确定" reports `picked`; "取消", Esc or a click outside close it and
// change nothing.
Popup {
    id: picker

    signal picked(int hour, int minute)

    function openAt(hour, minute) {
        hours.currentIndex = hour
        minutes.currentIndex = minute
        open()
        hours.forceActiveFocus()
    }

    readonly property color accent: DesignTokens.textOn(DesignTokens.primary, false)

    objectName: "reminderTimePicker"
    parent: Overlay.overlay
    anchors.centerIn: parent
    modal: true
    focus: true
    padding: Ui.dp(24)
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
    Material.theme: Material.Light
    Material.accent: accent
    Material.foreground: "black"

    background: Rectangle {
        color: "white"
        radius: Ui.dp(16)
    }

    component Wheel: Tumbler {
        id: wheel
        visibleItemCount: 5
        implicitWidth: Ui.dp(64)
        implicitHeight: Ui.dp(180)
        activeFocusOnTab: true
        Keys.onUpPressed: currentIndex = (currentIndex + count - 1) % count
        Keys.onDownPressed: currentIndex = (currentIndex + 1) % count
        Keys.onReturnPressed: accept.clicked()
        Keys.onEnterPressed: accept.clicked()
        delegate: Component {
            Text {
                required property int index
                required property int modelData
                text: String(modelData).padStart(2, "0")
                textFormat: Text.PlainText
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
                color: index === wheel.currentIndex ? picker.accent : "black"
                opacity: 1.0 - Math.min(Math.abs(Tumbler.displacement) / 3, 0.6)
                font.pixelSize: Ui.sp(index === wheel.currentIndex ? 24 : 18)
                font.bold: index === wheel.currentIndex
            }
        }
        FocusRing { cornerRadius: Ui.dp(8) }
    }

    contentItem: ColumnLayout {
        spacing: Ui.dp(16)

        Text {
            text: "设置提醒时间"
            textFormat: Text.PlainText
            color: "black"
            font.bold: true
            font.pixelSize: Ui.sp(18)
        }
        RowLayout {
            Layout.alignment: Qt.AlignHCenter
            spacing: Ui.dp(8)

            Wheel {
                id: hours
                objectName: "reminderHourWheel"
                model: 24
                Accessible.name: "小时"
            }
            Text {
                textFormat: Text.PlainText
                text: ":"
                color: "black"
                font.pixelSize: Ui.sp(24)
                font.bold: true
            }
            Wheel {
                id: minutes
                objectName: "reminderMinuteWheel"
                model: 60
                Accessible.name: "分钟"
            }
        }
        RowLayout {
            Layout.alignment: Qt.AlignRight
            spacing: Ui.dp(8)

            Button {
                objectName: "reminderTimeCancel"
                flat: true
                text: "取消"
                onClicked: picker.close()
                Keys.onReturnPressed: clicked()
                Keys.onEnterPressed: clicked()
                FocusRing { shown: parent.visualFocus; cornerRadius: 4 }
            }
            Button {
                id: accept
                objectName: "reminderTimeConfirm"
                text: "确定"
                Material.background: picker.accent
                Material.foreground: DesignTokens.readable("white", picker.accent, 4.5)
                onClicked: {
                    picker.close()
                    picker.picked(hours.currentIndex, minutes.currentIndex)
                }
                Keys.onReturnPressed: clicked()
                Keys.onEnterPressed: clicked()
                FocusRing { shown: parent.visualFocus; cornerRadius: 4 }
            }
        }
    }
}
