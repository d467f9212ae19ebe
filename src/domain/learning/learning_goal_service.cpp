/*
 * Reads and writes go straight to the store with no cached copy between them, and only the write
 * checks the value.
 */
#include "learning_goal_service.h"

#include "base/sp_service.h"
#include "logging/log_utils.h"

namespace {
const QString learningGoalServiceTag = QStringLiteral("LearningGoalService");
} // namespace

int LearningGoalService::getDailyGoal()
{
    return storedGoal.read(SpService::to());
}

// Nothing is awaited here, so the store is already written when the caller gets the task. A goal
// of 23 fails the step of 5 and leaves the stored one as it was.
QCoro::Task<bool> LearningGoalService::setDailyGoal(int goal)
{
    if (!isValidGoal(goal)) {
        LogUtils::printLog(learningGoalServiceTag,
            u"学习目标无效: " + QString::number(goal) + u", 最小: " + QString::number(minGoal) + u", 最大: "
                + QString::number(maxGoal) + u", 必须是" + QString::number(goalStep) + u"的倍数");
        co_return false;
    }
    if (!storedGoal.write(SpService::to(), goal)) {
        LogUtils::printLog(learningGoalServiceTag, u"设置学习目标失败: " + QStringLiteral("存储不可用"));
        co_return false;
    }
    LogUtils::printLog(learningGoalServiceTag, u"学习目标设置成功: " + QString::number(goal));
    co_return true;
}
