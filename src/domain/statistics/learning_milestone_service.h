#pragma once

#include "base/stored_entry.h"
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

    // Under the milestone's id.
    static inline const StoredValue<bool> storedUnlocked{StoredKey::around("learning_milestone_"), false};
    static inline const StoredValue<bool> storedShared{StoredKey::around("share_reward_"), false};
    static inline const StoredValue<QString> storedDailyShareDate{"daily_share_date"};
    static inline const StoredValue<bool> storedDailyFirstShare{"daily_first_share", false};

private:
    void setFlag(const StoredValue<bool> &entry, const QString &id);

    QPointer<SpService> m_sp;
};
