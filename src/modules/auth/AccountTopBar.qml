import QtQuick
import QtQuick.Layouts
import Queyan.Framework
import Queyan.Design
import Queyan.Widgets

// The account pages' top bar: a square back button, a title or a pill
// "<question> <link>" at the right.
RowLayout {
    id: bar

    property string title
    property string question
    property string linkText
    property string linkObjectName

    signal linkClicked()

    spacing: Ui.dp(12)

    Rectangle {
        objectName: "accountBackButton"
        Layout.preferredWidth: Ui.dp(44)
        Layout.preferredHeight: Ui.dp(44)
        radius: Ui.dp(12)
        color: DesignTokens.tones.iconButton
        border.color: DesignTokens.withOpacity(AppColor.themeBorderColor, 0.5)

        MaterialIcon {
            anchors.centerIn: parent
            name: "arrow_back"
            size: Ui.dp(22)
        }
        TapArea {
            objectName: "accountBackButtonTap"
            anchors.fill: parent
            ringRadius: Ui.dp(12)
            onTapped: Navigator.back()
        }
    }
    Text {
        textFormat: Text.PlainText
        visible: bar.title !== ""
        text: bar.title
        color: AppColor.themeTextColor
        font.pixelSize: Ui.dp(20)
        font.bold: true
    }
    Item { Layout.fillWidth: true }
    Rectangle {
        visible: bar.linkText !== ""
        Layout.preferredHeight: Ui.dp(40)
        Layout.preferredWidth: pill.implicitWidth + Ui.dp(32)
        radius: height / 2
        color: DesignTokens.tones.glassTile
        border.color: DesignTokens.withOpacity(AppColor.themeBorderColor, 0.5)

        Row {
            id: pill
            anchors.centerIn: parent

            Text {
                textFormat: Text.PlainText
                text: bar.question
                color: AppColor.themeSecondaryTextColor
                font.pixelSize: Ui.dp(14)
            }
            Text {
                textFormat: Text.PlainText
                objectName: bar.linkObjectName
                text: bar.linkText
                color: DesignTokens.primaryText
                font.pixelSize: Ui.dp(14)
                font.bold: true

                TapArea {
                    objectName: bar.linkObjectName + "Tap"
                    anchors.fill: parent
                    anchors.margins: -Ui.dp(4)
                    ringRadius: Ui.dp(6)
                    onTapped: bar.linkClicked()
                }
            }
        }
    }
}
