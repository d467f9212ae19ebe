import QtQuick
import Queyan.Design
import Queyan.Widgets

// The square tile of an intro card: the theme's primary-to-secondary
// gradient under a white icon.
Rectangle {
    id: tile

    required property string icon

    implicitWidth: Ui.dp(52)
    implicitHeight: Ui.dp(52)
    radius: Ui.dp(14)
    // Darkened so the white icon holds 3:1 on either end.
    gradient: Gradient {
        GradientStop { position: 0; color: DesignTokens.readable(DesignTokens.primary, "white", 3) }
        GradientStop { position: 1; color: DesignTokens.readable(DesignTokens.secondary, "white", 3) }
    }

    MaterialIcon {
        anchors.centerIn: parent
        name: tile.icon
        size: 26
        color: "white"
    }
}
