/*
 * Keeps milestone and daily share flags in the key-value store and combines them with the
 * statistics passed in. detectNewMilestones and getMilestoneStatuses both walk the fixed table,
 * but only the former writes. No flag is held in memory, so every call reads the stored state
 * afresh.
 */
#include "learning_milestone_service.h"

#include "base/sp_service.h"
#include "domain/statistics/learning_statistics_storage_service.h"
#include "logging/log_utils.h"

namespace {
const QString milestoneServiceTag = QStringLiteral("LearningMilestoneService");
} // namespace

// The registered store is looked up once, here; one registered later is not picked up.
LearningMilestoneService::LearningMilestoneService(QObject *parent, SpService *store)
    : Controller(parent), m_sp(store ? store : SpService::to())
{
}

void LearningMilestoneService::setFlag(const StoredValue<bool> &entry, const QString &id)
{
    if (!entry.write(m_sp, true, id))
        LogUtils::printLog(milestoneServiceTag, QStringLiteral("保存标记失败: ") + entry.key(id));
}

QList<LearningMilestone> LearningMilestoneService::detectNewMilestones(const LearningStatisticsDto &statistics)
{
    QList<LearningMilestone> found;
    for (const LearningMilestone &milestone : LearningMilestones::all()) {
        // A user already past several thresholds gets all of them from one call. A failed flag
        // write is only logged, so that milestone is still returned and is found again next time.
        if (!LearningMilestones::isReached(milestone, statistics) || storedUnlocked.read(m_sp, milestone.id))
            continue;
        setFlag(storedUnlocked, milestone.id);
        found.append(milestone);
        LogUtils::printLog(milestoneServiceTag, QStringLiteral("检测到新里程碑: ") + milestone.title);
    }
    return found;
}

QList<MilestoneStatus> LearningMilestoneService::getMilestoneStatuses(const LearningStatisticsDto &statistics) const
{
    QList<MilestoneStatus> statuses;
    // The three states are independent: isReached follows the given statistics and can be false
    // while the stored isUnlocked is true.
    for (const LearningMilestone &milestone : LearningMilestones::all())
        statuses.append({milestone, LearningMilestones::isReached(milestone, statistics),
                         storedUnlocked.read(m_sp, milestone.id), storedShared.read(m_sp, milestone.id)});
    return statuses;
}

void LearningMilestoneService::markMilestoneShared(const QString &id)
{
    setFlag(storedShared, id);
    LogUtils::printLog(milestoneServiceTag, QStringLiteral("里程碑已分享: ") + id);
}

bool LearningMilestoneService::hasSharedToday() const
{
    const QString today = LearningStatisticsStorageService::formatDate(LearningStatisticsStorageService::today());
    // The flag is not reset at midnight; it counts only while the stored date is today's, so
    // yesterday's share reads as false.
    return storedDailyShareDate.read(m_sp) == today && storedDailyFirstShare.read(m_sp);
}

void LearningMilestoneService::markSharedToday()
{
    if (!m_sp)
        return;
    storedDailyShareDate.write(m_sp, LearningStatisticsStorageService::formatDate(LearningStatisticsStorageService::today()));
    storedDailyFirstShare.write(m_sp, true);
    LogUtils::printLog(milestoneServiceTag, QStringLiteral("今日首次分享已记录"));
}
