/*
 * Turns stored goals and raw slider positions into whole steps between the minimum and the
 * maximum. The constructor repairs the stored goal once, and slide() then shows and stores each
 * new position.
 */
#include "learning_goal_tile_state.h"

#include "domain/learning/learning_goal_service.h"

#include <algorithm>
#include <cmath>

LearningGoalTileState::LearningGoalTileState(QObject *parent) : QObject(parent)
{
    m_maxGoal = LearningGoalService::maxGoal;
    const int stored = LearningGoalService::getDailyGoal();
    m_currentGoal = normalised(stored, m_maxGoal);
    // Not awaited: the service completes at once and logs what it refuses.
    if (m_currentGoal != stored)
        LearningGoalService::setDailyGoal(m_currentGoal);
}

int LearningGoalTileState::normalised(int stored, int maxGoal)
{
    const int step = LearningGoalService::goalStep;
    if (stored < LearningGoalService::minGoal)
        return LearningGoalService::minGoal;
    const int capped = std::min(stored, maxGoal);
    // With a step of 5, 23 becomes 23 - 3 + 5 = 25. Capping comes first, so maxGoal must itself be
    // a multiple of the step for the result to stay within it.
    return capped % step == 0 ? capped : capped - capped % step + step;
}

int LearningGoalTileState::fromSlider(double value, int maxGoal)
{
    const int step = LearningGoalService::goalStep;
    // With a step of 5, 12.6 / 5 = 2.52 rounds to 3 and gives 15.
    const int goal = int(std::round(value / step)) * step;
    return std::clamp(goal, int(LearningGoalService::minGoal), maxGoal);
}

void LearningGoalTileState::slide(double value)
{
    setCurrentGoal(fromSlider(value, m_maxGoal));
    LearningGoalService::setDailyGoal(m_currentGoal);
}
