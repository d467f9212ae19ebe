import QtQuick
import QtQuick.Layouts
import Queyan.Design
import Queyan.Widgets

// The card under the learner's books: to the store, or to the custom books.
Rectangle {
    id: card

    signal addBooksRequested()
    signal customBooksRequested()

    implicitHeight: column.implicitHeight + Ui.dp(40)
    radius: Ui.dp(16)
    color: AppColor.themeCardColor
    border.width: 1
    border.color: DesignTokens.withOpacity(DesignTokens.primary, 0.2)

    ColumnLayout {
        id: column
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.margins: Ui.dp(20)
        spacing: Ui.dp(14)

        RowLayout {
            Layout.fillWidth: true
            spacing: Ui.dp(14)
            Rectangle {
                Layout.preferredWidth: Ui.dp(48)
                Layout.preferredHeight: Ui.dp(48)
                radius: Ui.dp(14)
                color: DesignTokens.withOpacity(DesignTokens.primary, 0.12)
                MaterialIcon { anchors.centerIn: parent; name: "add"; size: 26; color: DesignTokens.primaryText }
            }
            ColumnLayout {
                Layout.fillWidth: true
                spacing: Ui.dp(4)
                Text { textFormat: Text.PlainText; text: "添加更多词书"; color: AppColor.themeTextColor; font.pixelSize: Ui.sp(16); font.bold: true }
                Text {
                    textFormat: Text.PlainText
                    Layout.fillWidth: true
                    text: "浏览词书商店，发现更多适合您学习水平的词书"
                    color: AppColor.themeSecondaryTextColor
                    font.pixelSize: Ui.sp(13)
                    wrapMode: Text.Wrap
                }
            }
        }
        RowLayout {
            Layout.fillWidth: true
            spacing: Ui.dp(12)
            CardButton {
                objectName: "addBooksButton"
                Layout.fillWidth: true
                Layout.preferredWidth: 1
                icon: "store"
                label: "去添加词书"
                filled: true
                onTapped: card.addBooksRequested()
            }
            CardButton {
                objectName: "customBooksButton"
                Layout.fillWidth: true
                Layout.preferredWidth: 1
                icon: "book"
                label: "自定义词书"
                filled: false
                onTapped: card.customBooksRequested()
            }
        }
    }

    component CardButton: Rectangle {
        id: button
        property string icon
        property string label
        property bool filled
        signal tapped()
        implicitHeight: Ui.dp(42)
        radius: Ui.dp(12)
        color: filled ? DesignTokens.primary : "transparent"
        border.width: filled ? 0 : Ui.dp(1.5)
        border.color: DesignTokens.primary
        Row {
            anchors.centerIn: parent
            spacing: Ui.dp(6)
            MaterialIcon { anchors.verticalCenter: parent.verticalCenter; name: button.icon; size: 18; color: button.filled ? "white" : DesignTokens.primary }
            Text { textFormat: Text.PlainText; anchors.verticalCenter: parent.verticalCenter; text: button.label; color: button.filled ? "white" : DesignTokens.primary; font.pixelSize: Ui.sp(14); font.bold: true }
        }
        TapArea { anchors.fill: parent; ringRadius: button.radius; onTapped: button.tapped() }
    }
}
