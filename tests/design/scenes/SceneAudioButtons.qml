import QtQuick
import QtQuick.Controls
import Queyan.Design
import Queyan.Widgets
// Sound buttons in a few sizes and colours, one with its label, one showing "stop".
Window {
    width: 420; height: 200
    color: ThemeService.theme.scaffoldBackground
    Row {
        anchors.centerIn: parent
        spacing: 28
        AudioPlayButton { objectName: "plain"; size: 36; gradientColors: ["#6C5CE7", "#A29BFE"]; glowColor: "#6C5CE7" }
        AudioPlayButton { size: 48; gradientColors: ["#00B894", "#55EFC4"]; glowColor: "#00B894"; label: "点击播放" }
        AudioPlayButton { size: 56; gradientColors: ["#FF7675", "#D63031"]; glowColor: "#D63031"; icon: "stop" }
        AudioPlayButton { size: 44; gradientColors: ["white", "white"]; glowColor: "#6C5CE7"; iconColor: "#6C5CE7" }
    }
}
