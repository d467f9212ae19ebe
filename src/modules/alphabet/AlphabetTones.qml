pragma Singleton
import QtQuick

// The letters' own colours, the same on both pages and in both themes:
// light red with brown for the vowels, light blue with dark blue for the rest.
QtObject {
    function cardColor(isVowel) { return isVowel ? "#FFB3B3" : "#B3D9FF" }
    function letterColor(isVowel) { return isVowel ? "#8B4513" : "#1E3A8A" }
}
