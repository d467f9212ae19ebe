import QtQuick
import QtQuick.Controls
import Queyan.Framework
import Queyan.Design
import Queyan.Widgets
import Queyan.BookResources

// One category filter: "全部" or a category name, filled while selected.
AbstractButton {
    id: chip

    required property string name
    required property bool selected

    readonly property color foreground: selected ? "white" : DesignTokens.tones.text

    objectName: "bookCategoryChip_" + name
    implicitWidth: row.implicitWidth + Ui.dp(24)
    implicitHeight: Ui.dp(36)
    focusPolicy: Qt.StrongFocus
    Accessible.name: name

    background: Rectangle {
        radius: height / 2
        color: chip.selected ? DesignTokens.primary : DesignTokens.tones.card
        border.width: chip.selected ? 0 : 1
        border.color: DesignTokens.themeBorderColor
        // The chip has the focus, not its background.
        FocusRing { shown: chip.activeFocus; cornerRadius: parent.radius }
    }
    contentItem: Item {
        Row {
            id: row
            anchors.centerIn: parent
            spacing: Ui.dp(4)
            MaterialIcon {
                anchors.verticalCenter: parent.verticalCenter
                name: BookResourceViews.chipIcon(chip.name)
                size: Ui.dp(16)
                color: chip.foreground
            }
            Text {
                anchors.verticalCenter: parent.verticalCenter
                text: chip.name
                textFormat: Text.PlainText
                color: chip.foreground
                font.pixelSize: Ui.sp(13)
            }
        }
    }
}
