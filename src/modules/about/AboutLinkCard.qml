import QtQuick
import QtQuick.Layouts
import Queyan.Design
import Queyan.Widgets

// A link card of the About page: a badge in the card's accent with the
// title, the description, and a full-width button in the accent. Only the
// button reacts.
GlassCard {
    id: card

    required property string title
    required property string description
    required property string buttonLabel
    required property string icon
    required property color accent

    readonly property bool dark: ThemeService.isDarkMode
    // White reads on the button's face in both themes.
    readonly property color face: DesignTokens.readable(accent, "white", 4.5)

    signal tapped()

    objectName: "aboutLinkCard"
    spacing: Ui.dp(10)

    RowLayout {
        width: parent.width
        spacing: Ui.dp(10)
        Rectangle {
            implicitWidth: Ui.dp(28)
            implicitHeight: Ui.dp(28)
            radius: Ui.dp(8)
            color: card.face
            MaterialIcon {
                anchors.centerIn: parent
                name: card.icon
                size: 16
                color: "white"
            }
        }
        Text {
            Layout.fillWidth: true
            text: card.title
            textFormat: Text.PlainText
            elide: Text.ElideRight
            color: AppColor.themeTextColor
            font.pixelSize: Ui.sp(16)
            font.bold: true
        }
    }
    Text {
        objectName: "aboutLinkDescription"
        width: parent.width
        text: card.description
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        color: AppColor.themeSecondaryTextColor
        font.pixelSize: Ui.sp(13)
    }
    Rectangle {
        width: parent.width
        implicitHeight: Ui.dp(44)
        radius: Ui.dp(12)
        color: buttonTap.pressed ? Qt.darker(card.face, 1.15) : card.face

        Row {
            anchors.centerIn: parent
            spacing: Ui.dp(6)
            MaterialIcon {
                anchors.verticalCenter: parent.verticalCenter
                name: card.icon
                size: 18
                color: "white"
            }
            Text {
                anchors.verticalCenter: parent.verticalCenter
                text: card.buttonLabel
                textFormat: Text.PlainText
                color: "white"
                font.pixelSize: Ui.sp(14)
                font.bold: true
            }
        }
        TapArea {
            id: buttonTap
            objectName: "aboutLinkButton"
            anchors.fill: parent
            ringRadius: Ui.dp(12)
            Accessible.name: card.buttonLabel
            onTapped: card.tapped()
        }
    }
}
