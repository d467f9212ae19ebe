import QtQuick
import QtQuick.Layouts
import Queyan.Platform
import Queyan.Design
import Queyan.Widgets
import Queyan.Domain.Dictionary

// The greeting of the hour and the line of the day beside the round logo.
CardFrame {
    id: card
    objectName: "greetingCard"

    property string greeting
    property string message
    readonly property bool tablet: ScreenUtils.isTablet
    readonly property string logoPath: "lib/assets/images/app_logo_4x.jpg"

    tappable: true
    padding: Ui.dp(tablet ? 24 : 20)

    RowLayout {
        width: parent.width
        spacing: Ui.dp(16)

        ColumnLayout {
            Layout.fillWidth: true
            spacing: Ui.dp(12)

            ClickableText {
                objectName: "greetingText"
                Layout.fillWidth: true
                text: card.greeting
                color: AppColor.themeTextColor
                font.pixelSize: Ui.sp(card.tablet ? 24 : 20)
                font.weight: Font.ExtraBold
                onWordTap: word => WordQueryBottomSheetManager.openWordQueryBottomSheet(word)
            }

            Rectangle {
                Layout.fillWidth: true
                implicitHeight: messageText.implicitHeight + Ui.dp(16)
                radius: Ui.dp(12)
                color: DesignTokens.withOpacity(ThemeService.primaryColor, card.dark ? 0.2 : 0.1)

                Text {
                    textFormat: Text.PlainText
                    id: messageText
                    objectName: "motivationalText"
                    anchors.verticalCenter: parent.verticalCenter
                    x: Ui.dp(12)
                    width: parent.width - Ui.dp(24)
                    text: card.message
                    color: DesignTokens.primaryText
                    font.pixelSize: Ui.sp(card.tablet ? 16 : 14)
                    font.weight: Font.DemiBold
                    wrapMode: Text.Wrap
                }
            }
        }

        Rectangle {
            objectName: "greetingLogoDisc"
            Layout.alignment: Qt.AlignVCenter
            implicitWidth: Ui.dp(card.tablet ? 100 : 80)
            implicitHeight: implicitWidth
            radius: width / 2
            color: FixedColors.amber82

            RoundedImage {
                id: logo
                anchors.centerIn: parent
                width: Ui.dp(card.tablet ? 90 : 72)
                height: width
                radius: width / 2
                source: AssetUrls.exists(card.logoPath) ? AssetUrls.url(card.logoPath) : ""
            }

            MaterialIcon {
                objectName: "greetingLogoFallback"
                anchors.centerIn: parent
                visible: !logo.ready
                name: "pets"
                size: card.tablet ? 50 : 40
                color: "white"
            }
        }
    }
}
