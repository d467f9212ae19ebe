import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Queyan.Design
import Queyan.Widgets

// One row of the master list of the two-pane layout.
Rectangle {
    id: item

    property var word
    property bool selected: false

    signal tapped()

    objectName: "favoriteWordListItem"
    implicitHeight: row.implicitHeight + Ui.dp(20)
    radius: Ui.dp(12)
    color: selected ? DesignTokens.withOpacity(DesignTokens.primary, 0.1) : "transparent"
    border.width: selected ? Ui.dp(1.5) : 0
    border.color: DesignTokens.primary

    RowLayout {
        id: row
        anchors { left: parent.left; right: parent.right; verticalCenter: parent.verticalCenter; margins: Ui.dp(12) }
        spacing: Ui.dp(10)
        Rectangle {
            implicitWidth: Ui.dp(28); implicitHeight: Ui.dp(28)
            radius: Ui.dp(6)
            color: DesignTokens.withOpacity(DesignTokens.primary, 0.12)
            MaterialIcon { anchors.centerIn: parent; name: "bookmark"; size: 16; color: DesignTokens.primaryText }
        }
        ColumnLayout {
            Layout.fillWidth: true
            spacing: Ui.dp(2)
            Label {
                textFormat: Text.PlainText
                Layout.fillWidth: true
                text: item.word ? item.word.wordText : ""
                elide: Text.ElideRight
                color: item.selected ? DesignTokens.primaryText : AppColor.themeTextColor
                font.pixelSize: Ui.sp(15)
                font.bold: item.selected
            }
            Label {
                textFormat: Text.PlainText
                Layout.fillWidth: true
                text: item.word ? item.word.translation : ""
                elide: Text.ElideRight
                color: AppColor.themeSecondaryTextColor
                font.pixelSize: Ui.sp(13)
            }
        }
        MaterialIcon { visible: item.selected; name: "chevron_right"; size: 20; color: DesignTokens.primaryText }
    }

    TapArea { anchors.fill: parent; onTapped: item.tapped() }
}
