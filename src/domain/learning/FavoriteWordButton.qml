import QtQuick
import Queyan.Design
import Queyan.Widgets
import Queyan.Domain.Learning

// The round heart beside a learning word: filed under the learning word's id
// among the favourite words. Disabled while no favourites service is registered.
//   FavoriteWordButton { wordId: "42"; word: "书"; source: "传统学习"; size: 36 }
Item {
    id: root

    property string wordId
    // Travels with the word; nothing here depends on it.
    property string word
    property string source
    property real size: 36

    readonly property bool dark: ThemeService.isDarkMode
    readonly property bool favorited: heart.isFavorited

    objectName: "favoriteWordButton"
    implicitWidth: Ui.dp(size)
    implicitHeight: Ui.dp(size)
    opacity: heart.available ? 1 : 0.5

    FavoriteWordButtonState {
        id: heart
        wordId: root.wordId
        source: root.source
    }
    Component.onCompleted: heart.start()

    Rectangle {
        anchors.fill: parent
        radius: width / 2
        color: DesignTokens.withOpacity(DesignTokens.tones.card, 0.9)
        border.width: 1
        border.color: heart.isFavorited ? DesignTokens.withOpacity(DesignTokens.primary, 0.5)
                                        : DesignTokens.withOpacity(DesignTokens.tones.idle, root.dark ? 0.15 : 0.3)
    }
    ProgressRing {
        objectName: "favoriteProgress"
        anchors.centerIn: parent
        visible: heart.isLoading
        width: parent.width / 2
        height: width
        color: DesignTokens.primary
    }
    MaterialIcon {
        objectName: "favoriteHeart"
        anchors.centerIn: parent
        visible: !heart.isLoading
        name: heart.isFavorited ? "favorite" : "favorite_border"
        size: root.size / 2
        color: heart.isFavorited ? DesignTokens.primaryText : DesignTokens.tones.idle
    }
    TapArea {
        anchors.fill: parent
        enabled: heart.available && !heart.isLoading
        ringRadius: width / 2
        onTapped: heart.toggle()
    }
}
