#include "quest_data_manager.h"

#include <algorithm>

QuestDataManager &QuestDataManager::instance()
{
    static QuestDataManager manager;
    return manager;
}

const QList<QuestLevelModel> &QuestDataManager::getAllLevels()
{
    if (!m_levels) {
        QList<QuestLevelModel> levels; // the course's level providers add theirs here
        std::stable_sort(levels.begin(), levels.end(),
            [](const QuestLevelModel &a, const QuestLevelModel &b) { return a.order < b.order; });
        m_levels = std::move(levels);
    }
    return *m_levels;
}
