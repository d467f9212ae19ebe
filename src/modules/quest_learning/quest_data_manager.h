#pragma once

#include "base/model/json_fields.h"
#include "modules/quest_learning/data/quest_data_provider.h"

#include <QList>

#include <optional>

// The catalogue of the built-in quest levels: one for the process, not in the
// registry. It joins its providers' levels into one list in map order and
// keeps it; the map and the level pages hold the same records. Clearing drops
// only the catalogue's list: a holder keeps its records, the next request
// builds anew.
class QuestDataManager
{
public:
    static QuestDataManager &instance();

    // Creates the providers, once.
    void initialize();
    // Every level in map order (stable by `order`), built on first use and kept.
    const QList<QuestLevelPtr> &getAllLevels();
    // Counts of the catalogue and of a fresh build of each provider:
    // "totalLevels", "totalQuestions", "totalKnowledgePoints", "providers",
    // "providerDetails" ([{"description", "levelCount"}]).
    Json getStatistics();

    void clearCache() { m_levels.reset(); }
    bool hasCachedLevels() const { return m_levels.has_value(); }
    const QList<QuestDataProvider> &providers() const { return m_providers; }

private:
    QuestDataManager() = default;

    QList<QuestDataProvider> m_providers;
    std::optional<QList<QuestLevelPtr>> m_levels;
};
