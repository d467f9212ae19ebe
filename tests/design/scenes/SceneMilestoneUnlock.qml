import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Queyan.Design
import Queyan.Domain.Statistics

// The milestone unlock dialog in the three kinds' colours.
Window {
    width: 1320; height: 520
    color: "#8A000000"
    Material.theme: ThemeService.isDarkMode ? Material.Dark : Material.Light

    Row {
        anchors.centerIn: parent
        spacing: 24

        MilestoneUnlockDialog { width: 400; milestone: ({ id: "streak_7" }) }
        MilestoneUnlockDialog { width: 400; milestone: ({ id: "words_500" }) }
        MilestoneUnlockDialog { width: 400; milestone: ({ id: "mastery_95" }) }
    }
}
