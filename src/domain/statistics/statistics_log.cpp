/*
 * Passes messages on to `LogUtils`, at info level or as errors; the error call takes the tag last.
 */
#include "statistics_log.h"

#include "logging/log_utils.h"

namespace StatisticsLog {

void info(const QString &tag, const QString &message)
{
    LogUtils::printLog(tag, message, {}, LogLevel::Info, true);
}

void error(const QString &tag, const QString &message)
{
    LogUtils::printErrorStack(message, {}, tag);
}

} // namespace StatisticsLog
