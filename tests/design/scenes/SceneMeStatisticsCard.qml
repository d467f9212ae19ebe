import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Queyan.Design
import Queyan.Widgets
import Queyan.Domain.Statistics
import Queyan.Mine

// The Me tab's statistics card: ranks of the four bands with a rise, a fall
// and no change; without a ranking (three figures); signed out (zeros).
Window {
    width: 1280; height: 640
    color: ThemeService.isDarkMode ? "#1E1E2E" : "#EEF1F8"
    Material.theme: ThemeService.isDarkMode ? Material.Dark : Material.Light

    Grid {
        anchors.centerIn: parent
        columns: 2
        spacing: 24

        LearningStatisticsCard {
            width: 560
            statistics: ({ wordsLearned: 486, wordsToReview: 42, consecutiveDays: 12 })
            ranking: ({ userid: "u-1", rank: 1, isCurrentUser: true })
            rankChange: 3
        }
        LearningStatisticsCard {
            width: 560
            statistics: ({ wordsLearned: 2120, wordsToReview: 7, consecutiveDays: 33 })
            ranking: ({ userid: "u-1", rank: 9, isCurrentUser: true })
            rankChange: -2
        }
        LearningStatisticsCard {
            width: 560
            statistics: ({ wordsLearned: 120, wordsToReview: 15, consecutiveDays: 3 })
            ranking: ({ userid: "u-1", rank: 57, isCurrentUser: true })
        }
        LearningStatisticsCard {
            width: 560
            statistics: ({ wordsLearned: 35, wordsToReview: 4, consecutiveDays: 1 })
            ranking: ({ userid: "u-1", rank: 27, isCurrentUser: true })
            rankChange: 12
        }
        LearningStatisticsCard {
            width: 560
            statistics: ({ wordsLearned: 88, wordsToReview: 20, consecutiveDays: 5 })
        }
        LearningStatisticsCard {
            width: 560
            statistics: ({ wordsLearned: 0, wordsToReview: 0, consecutiveDays: 0 })
        }
    }
}
