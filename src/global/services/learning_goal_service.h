#pragma once

#include "base/sp_service.h"

// The learner's daily goal in words.
class LearningGoalService
{
public:
    static constexpr int defaultGoal = 20;

    // The stored goal as it is, or 20 when none is stored (or no store is open).
    static int getDailyGoal()
    {
        const SpService *store = SpService::to();
        return store ? int(store->getInt(QStringLiteral("daily_learning_goal"), defaultGoal)) : defaultGoal;
    }
};
