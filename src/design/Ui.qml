pragma Singleton
import QtQuick
import Queyan.Design

// The user's text scale reaches text only: font sizes go through sp(), so a
// change re-lays out every open page; boxes keep their sizes (dp) and grow
// only where the text inside them needs the room (implicit sizes).
QtObject {
    readonly property real scale: FontSizeService.fontScale
    // A text size (pixel size, letter spacing) under the user's scale.
    function sp(value) { return value * scale }
    // A box size, margin or radius: the same at every text scale.
    function dp(value) { return value }
}
