#pragma once

#include <QString>

// The log lines of the statistics services: kept in the log file (the
// saves, the cache and the server's answers are what a later reader needs);
// errors also reach the console.
namespace StatisticsLog {
void info(const QString &tag, const QString &message);
void error(const QString &tag, const QString &message);
} // namespace StatisticsLog
