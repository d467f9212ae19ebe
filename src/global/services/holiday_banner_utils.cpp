/*
 * Writes one log line for an overlay and does nothing for null.
 */
#include "holiday_banner_utils.h"

#include "logging/log_utils.h"

void HolidayBannerUtils::showHolidayBanner(QQuickItem *overlay)
{
    if (!overlay)
        return;
    LogUtils::printLog(QStringLiteral("HolidayBannerUtils"), QStringLiteral("节日横幅暂不显示"));
}
