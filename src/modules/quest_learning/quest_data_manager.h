#pragma once

#include <QList>
#include <QString>

#include <optional>

// A level of the quest course, as the catalogue orders it.
struct QuestLevelModel
{
    QString id;
    int order = 0;
};

// The catalogue of the built-in quest levels, one for the process and not in
// the registry. It keeps the sorted list of every level once built; dropping
// it (the cache clearing does) makes the next request build it again. The
// course's levels are not built in yet, so the list is empty.
class QuestDataManager
{
public:
    static QuestDataManager &instance();

    // Every level in map order (by `order`), built on first use and kept.
    const QList<QuestLevelModel> &getAllLevels();
    // Drops the kept list.
    void clearCache() { m_levels.reset(); }
    bool hasCachedLevels() const { return m_levels.has_value(); }

private:
    QuestDataManager() = default;

    std::optional<QList<QuestLevelModel>> m_levels;
};
