#pragma once

#include "base/sp_service.h"
#include "base/stored_entry.h"
#include "framework/controller.h"
#include "framework/registry.h"
#include "modules/quest_learning/services/level_progress_data.h"

#include <QPointer>
#include <QStringList>

// The learner's progress through the quest course, kept on the device under
// three device-wide keys: the unlocked and the completed level ids (lists)
// and the progress records (a JSON object, level id → record). Registered
// for good by the bindings of the map and of a level; it loads at its start
// and from then on writes every change through at once. `updated` tells
// pages that the state changed.
//
// Nothing stored is lost by reading it: a record that cannot be read is left
// out of the state and written back as it was stored, and a text that is no
// JSON object, or too deep or too big to read, is kept aside by the store
// (SpService::keepAside) before anything replaces it; so is a text earlier
// versions kept under "quest_learning_progress_broken".
class QuestProgressService : public Controller, public AppWide<QuestProgressService>
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("App-wide service")

public:
    // The progress records as stored, those that could not be read among them.
    struct Records
    {
        QList<LevelProgressData> read;
        Json unreadable = Json::object(); // id → value, as stored
        static Result<Records> fromJson(const Json &json);
        Json toJson() const;
    };
    static inline const StoredValue<QStringList> unlockedLevelsEntry{"quest_unlocked_levels"};
    static inline const StoredValue<QStringList> completedLevelsEntry{"quest_completed_levels"};
    static inline const StoredRecord<Records> recordsEntry{"quest_learning_progress"};
    static inline const StoredValue<QString> earlierBrokenEntry{"quest_learning_progress_broken"};

    // `store`: the registered one when none is given.
    explicit QuestProgressService(SpService *store = nullptr, QObject *parent = nullptr);

    const QStringList &unlockedLevels() const { return m_unlocked; }
    const QStringList &completedLevels() const { return m_completed; }
    // In the order they were first added.
    const QList<LevelProgressData> &progressRecords() const { return m_records; }
    std::optional<LevelProgressData> progressOf(const QString &levelId) const;

    void loadProgress();
    void saveProgress();
    // A first visit stores an empty record; later ones change nothing.
    void markLevelAsVisited(const QString &levelId);
    // A passed test: the level joins the completed list, its record takes this
    // test's score and counts, and the next level is unlocked.
    void completeLevel(const QString &levelId, int score, int correctCount, int totalCount);
    void unlockLevel(const QString &levelId);
    // level_1 to level_30.
    void unlockAllLevels();
    // Back to a first start: ["level_1"], [] and "{}".
    void resetAllProgress();

    // "level_<n+1>" for the first "level_<n>" in the id; none without one.
    static std::optional<QString> nextLevelId(const QString &levelId);

protected:
    void onInit() override { loadProgress(); }

private:
    SpService *store() const;
    qsizetype indexOf(const QString &levelId) const;
    void putRecord(const LevelProgressData &record);
    // Appends the id when missing and writes the unlocked list alone.
    bool addUnlocked(const QString &levelId);
    void writeList(const StoredValue<QStringList> &entry, const QStringList &list, const char *section);

    QPointer<SpService> m_store;
    QStringList m_unlocked;
    QStringList m_completed;
    QList<LevelProgressData> m_records;
    // Stored records that could not be read, kept as stored (id → value).
    Json m_unreadable = Json::object();
};
