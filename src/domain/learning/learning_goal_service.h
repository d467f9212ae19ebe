#pragma once

#include "base/stored_entry.h"

#include <QCoroTask>

// The learner's daily goal in words, kept in the store under
// "daily_learning_goal". No state of its own: every call reads or writes the store.
class LearningGoalService
{
public:
    static constexpr int defaultGoal = 20;
    static constexpr int minGoal = 5;
    static constexpr int maxGoal = 400;
    static constexpr int goalStep = 5;
    static inline const StoredValue<int> storedGoal{"daily_learning_goal", defaultGoal};

    // The stored goal as it is (bounds unchecked), or 20 when none is stored
    // (or no store is open).
    static int getDailyGoal();
    // Stores a goal of 5 to 400 in steps of 5; anything else is refused and
    // logged. True when stored.
    static QCoro::Task<bool> setDailyGoal(int goal);
    static bool isValidGoal(int goal) { return goal >= minGoal && goal <= maxGoal && goal % goalStep == 0; }
};
