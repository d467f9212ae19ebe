import QtQuick
import QtQuick.Controls
import Queyan.Framework
import Queyan.Design
import Queyan.Widgets
import Queyan.Splash

// The start page: the logo, the brand name and the welcome line come up while
// SplashController paces the start; it then replaces every page by itself.
Page {
    id: page
    objectName: "splashPage"

    readonly property SplashController controller: Registry.find("SplashController")
    // Once the controller has removed itself, everything stands as it ended.
    readonly property real logoScale: controller ? controller.logoScale : 1
    readonly property real logoOpacity: controller ? controller.logoOpacity : 1
    readonly property color primaryColor: ThemeService.primaryColor
    readonly property string logoAsset: "lib/assets/images/app_logo_4x.jpg"
    readonly property string decorationAsset: "lib/assets/images/brand_name_decorations.svg"

    background: AppBackground {}

    Column {
        anchors.centerIn: parent

        Item {
            objectName: "splashLogo"
            width: Ui.dp(140)
            height: Ui.dp(140)
            anchors.horizontalCenter: parent.horizontalCenter
            scale: page.logoScale
            opacity: page.logoOpacity

            Behavior on scale { NumberAnimation { duration: 600; easing.type: Easing.OutQuad } }
            Behavior on opacity { NumberAnimation { duration: 600 } }

            Rectangle {
                objectName: "splashLogoFallback"
                anchors.fill: parent
                visible: !logoImage.ready
                radius: Ui.dp(24)
                color: DesignTokens.withOpacity(page.primaryColor, 0.1)

                MaterialIcon {
                    anchors.centerIn: parent
                    name: "menu_book"
                    size: 70
                    color: page.primaryColor
                }
            }

            RoundedImage {
                id: logoImage
                objectName: "splashLogoImage"
                anchors.fill: parent
                radius: Ui.dp(24)
                source: AssetUrls.exists(page.logoAsset) ? AssetUrls.url(page.logoAsset) : ""
            }
        }

        Item { width: 1; height: Ui.dp(40) }

        BrandNamePainter {
            objectName: "splashBrandName"
            width: Ui.dp(320)
            height: Ui.dp(130)
            anchors.horizontalCenter: parent.horizontalCenter
            opacity: page.logoOpacity
            Behavior on opacity { NumberAnimation { duration: 800 } }

            text: "雀言坊"
            // None installed: the painter takes the installed serif CJK face.
            fontFamilies: ["STKaiti", "KaiTi", "STSong", "SimSun", "serif"]
            pixelSize: Ui.sp(56)
            fontWeight: Font.Medium
            letterSpacing: Ui.sp(8)
            decoration: AssetUrls.exists(page.decorationAsset) ? AssetUrls.url(page.decorationAsset) : ""
            startColor: ThemeService.primaryColor
            endColor: ThemeService.secondaryColor
            shadowColor: DesignTokens.withOpacity(page.primaryColor, 0.3)
            shadowBlur: Ui.dp(8)
            shadowOffsetY: Ui.dp(2)
        }

        Item { width: 1; height: Ui.dp(12) }

        Text {
            objectName: "splashSlogan"
            anchors.horizontalCenter: parent.horizontalCenter
            opacity: page.logoOpacity
            Behavior on opacity { NumberAnimation { duration: 1000 } }

            text: "Добро пожаловать в мир русского языка"
            textFormat: Text.PlainText
            horizontalAlignment: Text.AlignHCenter
            font.family: "Great Vibes"
            font.pixelSize: Ui.sp(21)
            font.weight: Font.Medium
            font.letterSpacing: Ui.sp(1.8)
            lineHeight: 1.3
            color: DesignTokens.withOpacity(page.primaryColor, ThemeService.isDarkMode ? 0.75 : 0.65)
        }
    }
}
