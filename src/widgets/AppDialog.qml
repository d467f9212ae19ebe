import QtQuick
import QtQuick.Layouts
import Queyan.Design
import Queyan.Widgets

// The design system's dialog, the content of Navigator.showDialog: a card in
// the theme's colours with an optional icon and the title, the body below
// and the buttons (DialogButton, the answer last) at the bottom right. `initialFocus` takes
// the keyboard focus when it opens, the first field of a form as a rule;
// Tab moves through the dialog, Esc is the user's back request and closes it.
FocusScope {
    id: dialog

    property string title
    property string icon
    default property alias body: bodyColumn.data
    property alias buttons: buttonRow.data
    property Item initialFocus: null
    property string titleObjectName: "appDialogTitle"
    // The frame hides its own panel: the card below is the dialog's shape.
    readonly property bool ownBackground: true
    readonly property bool dark: ThemeService.isDarkMode

    implicitWidth: Ui.dp(380)
    implicitHeight: column.implicitHeight + 2 * Ui.dp(24)

    Component.onCompleted: Qt.callLater(() => {
        if (!dialog)
            return
        if (dialog.initialFocus)
            dialog.initialFocus.forceActiveFocus(Qt.TabFocusReason)
        else
            dialog.forceActiveFocus(Qt.OtherFocusReason)
    })

    BoxShadow {
        anchors.fill: card
        anchors.margins: -margin
        radius: card.radius
        blurRadius: Ui.dp(16)
        offsetY: Ui.dp(4)
        color: DesignTokens.themeShadowColor
    }
    Rectangle {
        id: card
        objectName: "appDialogCard"
        anchors.fill: parent
        radius: Ui.dp(20)
        color: AppColor.themeCardColor
        border.width: 1
        border.color: AppColor.themeBorderColor
    }

    ColumnLayout {
        id: column
        anchors { left: parent.left; right: parent.right; top: parent.top; margins: Ui.dp(24) }
        spacing: Ui.dp(16)

        RowLayout {
            Layout.fillWidth: true
            spacing: Ui.dp(8)
            visible: dialog.title !== ""
            MaterialIcon {
                visible: dialog.icon !== ""
                name: dialog.icon
                size: 24
                color: DesignTokens.primaryText
            }
            Text {
                objectName: dialog.titleObjectName
                Layout.fillWidth: true
                text: dialog.title
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                color: AppColor.themeTextColor
                font.pixelSize: Ui.sp(18)
                font.weight: Font.DemiBold
            }
        }
        ColumnLayout {
            id: bodyColumn
            Layout.fillWidth: true
            spacing: Ui.dp(12)
        }
        // At the right, in the order given (the answer last).
        RowLayout {
            id: buttonRow
            Layout.fillWidth: true
            visible: children.length > 1
            spacing: Ui.dp(8)
            Item { Layout.fillWidth: true }
        }
    }
}
