pragma Singleton
import QtQuick
import Queyan.Design

// The colours and names of the rule categories by their position (basic,
// advanced, special): blue, green, orange. The list's cards keep the light
// ones in both themes; the detail page's card turns dark with the theme.
QtObject {
    readonly property var categories: [
        { chip: "基础", icon: "school", accent: FixedColors.blue60, title: FixedColors.blue49,
          from: FixedColors.blue95, to: FixedColors.blue87, darkTitle: FixedColors.blue71, darkCard: FixedColors.blue17 },
        { chip: "进阶", icon: "trending_up", accent: FixedColors.green64, title: FixedColors.green46,
          from: FixedColors.green95, to: FixedColors.green88, darkTitle: FixedColors.green74, darkCard: FixedColors.green17 },
        { chip: "特殊", icon: "star", accent: FixedColors.orange72, title: FixedColors.orange65,
          from: FixedColors.orange96, to: FixedColors.orange91, darkTitle: FixedColors.orange79, darkCard: FixedColors.orange12 }
    ]

    function category(position) {
        return categories[Math.max(0, Math.min(position, categories.length - 1))]
    }
}
