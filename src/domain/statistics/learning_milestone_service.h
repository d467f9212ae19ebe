#pragma once

#include "domain/statistics/learning_milestone.h"
#include "framework/controller.h"
#include "framework/registry.h"

#include <QPointer>

class SpService;

// Which milestones are reached, announced and shared on this device. The
// flags carry no user id, so they hold for every account on the device, and
// they only ever go from false to true.
class LearningMilestoneService : public Controller, public AppWide<LearningMilestoneService>
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("App-wide service")

public:
    // `store` nullptr: the registered key-value store.
    explicit LearningMilestoneService(QObject *parent = nullptr, SpService *store = nullptr);

    // Reached and not yet announced, in table order; each is marked announced
    // before this returns, so a milestone is announced once per device.
    QList<LearningMilestone> detectNewMilestones(const LearningStatisticsDto &statistics);
    QList<MilestoneStatus> getMilestoneStatuses(const LearningStatisticsDto &statistics) const;
    void markMilestoneShared(const QString &id);
    bool hasSharedToday() const;
    void markSharedToday();

    static QString unlockedKey(const QString &id) { return QStringLiteral("learning_milestone_") + id; }
    static QString sharedKey(const QString &id) { return QStringLiteral("share_reward_") + id; }
    static constexpr const char *dailyShareDateKey = "daily_share_date";
    static constexpr const char *dailyFirstShareKey = "daily_first_share";

private:
    bool flag(const QString &key) const;
    void setFlag(const QString &key);

    QPointer<SpService> m_sp;
};
