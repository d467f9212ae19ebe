import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Queyan.Framework
import Queyan.Design
import Queyan.Widgets

// The standard confirm dialog's content: title, text, "取消" (or
// `cancelLabel`) and a red confirm button (filled in the `accent` when one is
// given), the title after `icon` in a tile of that colour
// when one is given. It closes itself
// through the navigation with its answer. It opens with the keyboard on the
// confirm button: Enter answers the button with the focus, Esc dismisses.
Item {
    id: dialog

    property string title
    property string content
    property string confirmLabel
    property string cancelLabel: "取消"
    // A Material icon name before the title; none by default.
    property string icon
    // The confirm button's colour; unset: red.
    property var accent: undefined

    readonly property bool hasAccent: accent !== undefined && accent !== null

    // Rounded, in the theme's card colour, instead of the style's square panel.
    readonly property bool ownBackground: true

    objectName: "confirmDialog"
    implicitWidth: 360
    implicitHeight: column.implicitHeight + 48

    Component.onCompleted: Qt.callLater(() => { if (confirm) confirm.forceActiveFocus(Qt.TabFocusReason) })

    Rectangle {
        anchors.fill: parent
        radius: 16
        color: AppColor.themeCardColor
        border.color: DesignTokens.withOpacity(AppColor.themeBorderColor, 0.4)
    }

    ColumnLayout {
        id: column
        anchors { fill: parent; margins: 24 }
        spacing: 16

        RowLayout {
            Layout.fillWidth: true
            spacing: 12

            Rectangle {
                visible: dialog.icon !== ""
                implicitWidth: 40
                implicitHeight: 40
                radius: 12
                color: DesignTokens.withOpacity(dialog.hasAccent ? dialog.accent : Material.color(Material.Red), 0.14)
                MaterialIcon {
                    anchors.centerIn: parent
                    name: dialog.icon
                    size: 22
                    color: dialog.hasAccent ? dialog.accent : Material.color(Material.Red)
                }
            }
            Label {
                objectName: "confirmDialogTitle"
                Layout.fillWidth: true
                text: dialog.title
                textFormat: Text.PlainText
                color: AppColor.themeTextColor
                font.pixelSize: Ui.sp(20)
                font.bold: true
                wrapMode: Text.Wrap
            }
        }
        Label {
            objectName: "confirmDialogContent"
            Layout.fillWidth: true
            text: dialog.content
            textFormat: Text.PlainText
            color: AppColor.themeTextColor
            wrapMode: Text.Wrap
        }
        RowLayout {
            Layout.alignment: Qt.AlignRight
            spacing: 8

            DialogButton {
                objectName: "confirmDialogCancel"
                text: dialog.cancelLabel
                onTapped: Navigator.back(false)
            }
            DialogButton {
                id: confirm
                objectName: "confirmDialogConfirm"
                text: dialog.confirmLabel
                filled: dialog.hasAccent
                accent: dialog.accent
                danger: !dialog.hasAccent
                onTapped: Navigator.back(true)
            }
        }
    }
}
