import QtQuick
import Queyan.Design
import Queyan.Widgets

// The app logo; a gradient square with a globe when the picture is missing.
Item {
    id: logo

    property real side: Ui.dp(64)
    readonly property string logoPath: "lib/assets/images/app_logo_4x.jpg"

    implicitWidth: side
    implicitHeight: side

    Rectangle {
        anchors.fill: parent
        visible: !picture.ready
        radius: logo.side / 4
        gradient: Gradient {
            orientation: Gradient.Horizontal
            GradientStop { position: 0; color: DesignTokens.primary }
            GradientStop { position: 1; color: DesignTokens.secondary }
        }

        MaterialIcon {
            anchors.centerIn: parent
            name: "public"
            size: logo.side / 2 / Ui.scale
            color: "white"
        }
    }
    RoundedImage {
        id: picture
        anchors.fill: parent
        radius: logo.side / 4
        source: AssetUrls.exists(logo.logoPath) ? AssetUrls.url(logo.logoPath) : ""
    }
}
