pragma Singleton
import QtQuick
import Queyan.Design

// Every size in the pages goes through dp(), so a change of the user's text
// scale re-lays out every open page at once.
QtObject {
    readonly property real scale: FontSizeService.fontScale
    function dp(value) { return value * scale }
}
