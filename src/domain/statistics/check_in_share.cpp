/*
 * Hands the day's figures to the poster service, waits for the outcome and reports only a failed
 * share.
 */
#include "check_in_share.h"

#include "domain/statistics/share_poster_service.h"
#include "framework/navigation.h"
#include "logging/log_utils.h"
#include "widgets/toast_utils.h"

QCoro::Task<> CheckInShare::sharePoster(LearningStatisticsDto statistics, QString logTag)
{
    // Taken before the wait: it turns null if the root scope is destroyed meanwhile, and then a
    // failure is neither logged nor shown.
    const QPointer<QObject> root = Navigation::instance().rootScope();
    const ShareOutcome shared = co_await SharePosterService::shareDailyCheckInPoster(
        statistics.continuousLearningDays, statistics.todayLearnedWords, statistics.todayLearningMinutes);
    if (root && !shared) {
        LogUtils::printLog(logTag, QStringLiteral("分享每日打卡失败: 分享未完成"), {}, LogLevel::Error);
        ToastUtils::showError(QStringLiteral("分享失败，请重试"));
    }
}
