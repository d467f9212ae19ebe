pragma Singleton
import QtQuick
import Queyan.Design

// The colours and names of the rule categories by their position (basic,
// advanced, special), the same in both themes: blue, green, orange.
QtObject {
    readonly property var categories: [
        { chip: "基础", icon: "school", accent: FixedColors.blue60, title: FixedColors.blue49,
          from: FixedColors.blue95, to: FixedColors.blue87 },
        { chip: "进阶", icon: "trending_up", accent: FixedColors.green64, title: FixedColors.green46,
          from: FixedColors.green95, to: FixedColors.green88 },
        { chip: "特殊", icon: "star", accent: FixedColors.orange72, title: FixedColors.orange65,
          from: FixedColors.orange96, to: FixedColors.orange91 }
    ]

    function category(position) {
        return categories[Math.max(0, Math.min(position, categories.length - 1))]
    }
}
