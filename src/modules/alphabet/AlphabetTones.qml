pragma Singleton
import QtQuick
import Queyan.Design

// The letters' own colours, the same on both pages and in both themes:
// light red with brown for the vowels, light blue with dark blue for the rest.
QtObject {
    function cardColor(isVowel) { return isVowel ? FixedColors.red80 : FixedColors.blue85 }
    function letterColor(isVowel) { return isVowel ? FixedColors.brown32 : FixedColors.blue27 }
}
