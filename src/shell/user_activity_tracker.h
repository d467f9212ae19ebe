#pragma once

#include "base/stored_entry.h"
#include "framework/controller.h"
#include "framework/registry.h"
#include "shell/churn_stage.h"

#include <QCoroTask>
#include <QDateTime>

#include <optional>

// When the user was last active and last opened the program, and from that
// how long they have stayed away.
class UserActivityTracker : public Controller, public AppWide<UserActivityTracker>
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("App-wide service")

public:
    using Controller::Controller;

    const std::optional<QDateTime> &lastActiveTime() const { return m_lastActive; }
    const std::optional<QDateTime> &lastAppOpenTime() const { return m_lastAppOpen; }

    // Now becomes the last active and the last app-open time; stored when the
    // key-value store is registered. Never fails.
    QCoro::Task<> recordActivity();
    // Whole days since the last active time, truncated; 0 without one.
    qint64 getDaysSinceLastActive() const;
    ChurnStage getChurnStage() const { return ChurnStages::fromDays(getDaysSinceLastActive()); }
    // Forgets both times and removes their keys.
    QCoro::Task<> clearActivityData();

    // Milliseconds since the epoch.
    static inline const StoredValue<qint64> storedLastActive{"last_active_time"};
    static inline const StoredValue<qint64> storedLastAppOpen{"last_app_open_time"};

protected:
    void onInit() override;

private:
    std::optional<QDateTime> m_lastActive;
    std::optional<QDateTime> m_lastAppOpen;
};
