/*
 * Tracks announced and shared milestones, and the day's first share, as entries in a key-value
 * store. Whether a milestone is reached is worked out from the statistics on each call; only the
 * announced and shared marks are stored. detectNewMilestones both reads and sets the announced
 * flag, whereas getMilestoneStatuses only reads, so displaying the statuses never uses up an
 * announcement.
 */
#include "learning_milestone_service.h"

#include "base/sp_service.h"
#include "domain/statistics/learning_statistics_storage_service.h"
#include "logging/log_utils.h"

namespace {
const QString milestoneServiceTag = QStringLiteral("LearningMilestoneService");
} // namespace

LearningMilestoneService::LearningMilestoneService(QObject *parent, SpService *store)
    : Controller(parent), m_sp(store ? store : SpService::to())
{
}

bool LearningMilestoneService::flag(const QString &key) const
{
    // Without a store, or once it has been destroyed and the QPointer is null, each flag reads as
    // false.
    return m_sp && m_sp->getBool(key, false);
}

void LearningMilestoneService::setFlag(const QString &key)
{
    // A failed write is only logged. The milestone is still returned by the running detection and
    // can be found again by the next one.
    if (!m_sp || !m_sp->setBool(key, true))
        LogUtils::printLog(milestoneServiceTag, QStringLiteral("保存标记失败: ") + key);
}

QList<LearningMilestone> LearningMilestoneService::detectNewMilestones(const LearningStatisticsDto &statistics)
{
    QList<LearningMilestone> found;
    for (const LearningMilestone &milestone : LearningMilestones::all()) {
        // With 120 learned words the first call returns words_100; the next one skips it because
        // its flag is set.
        if (!LearningMilestones::isReached(milestone, statistics) || flag(unlockedKey(milestone.id)))
            continue;
        setFlag(unlockedKey(milestone.id));
        found.append(milestone);
        LogUtils::printLog(milestoneServiceTag, QStringLiteral("检测到新里程碑: ") + milestone.title);
    }
    return found;
}

QList<MilestoneStatus> LearningMilestoneService::getMilestoneStatuses(const LearningStatisticsDto &statistics) const
{
    QList<MilestoneStatus> statuses;
    for (const LearningMilestone &milestone : LearningMilestones::all())
        statuses.append({milestone, LearningMilestones::isReached(milestone, statistics),
                         flag(unlockedKey(milestone.id)), flag(sharedKey(milestone.id))});
    return statuses;
}

void LearningMilestoneService::markMilestoneShared(const QString &id)
{
    setFlag(sharedKey(id));
    LogUtils::printLog(milestoneServiceTag, QStringLiteral("里程碑已分享: ") + id);
}

bool LearningMilestoneService::hasSharedToday() const
{
    const QString today = LearningStatisticsStorageService::formatDate(LearningStatisticsStorageService::today());
    // The stored date must be today's as well as the flag true, so yesterday's share stops
    // counting when the date changes, without any reset.
    return m_sp && m_sp->getString(QLatin1String(dailyShareDateKey)) == today
        && m_sp->getBool(QLatin1String(dailyFirstShareKey), false);
}

void LearningMilestoneService::markSharedToday()
{
    if (!m_sp)
        return;
    m_sp->setString(QLatin1String(dailyShareDateKey),
                    LearningStatisticsStorageService::formatDate(LearningStatisticsStorageService::today()));
    m_sp->setBool(QLatin1String(dailyFirstShareKey), true);
    LogUtils::printLog(milestoneServiceTag, QStringLiteral("今日首次分享已记录"));
}
