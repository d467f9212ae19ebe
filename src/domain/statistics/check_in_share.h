#pragma once

#include "domain/statistics/learning_statistics_dto.h"

#include <QCoroTask>
#include <QString>

namespace CheckInShare {

// Shares today's check-in poster of `statistics`; a share that does not
// complete is logged under `logTag` and told as "分享失败，请重试".
QCoro::Task<> sharePoster(LearningStatisticsDto statistics, QString logTag);

} // namespace CheckInShare
