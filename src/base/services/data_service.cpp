/*
 * Writes one log line at each of two lifecycle steps, nothing more.
 */
#include "data_service.h"

#include "logging/log_utils.h"

void DataService::onInit()
{
    LogUtils::printLog(QStringLiteral("DataService"), QStringLiteral("onInit"));
}

void DataService::onReady()
{
    LogUtils::printLog(QStringLiteral("DataService"), QStringLiteral("onReady"));
}
