/*
 * Backs the settings tiles with static calls that keep no state of their own. The flags go
 * straight to and from the store that SpService::to() gives, the card tilt is delegated to the
 * controller passed in, and the texts are computed from the arguments on each call.
 */
#include "study_settings_tiles.h"

#include "base/sp_service.h"
#include "domain/settings/study_settings_controller.h"
#include "shell/marketing_poster_service.h"
#include "widgets/toast_utils.h"

#include <cmath>

namespace {
QString studySettingsTilesTwoDigits(int number)
{
    // Two is a minimum width: 7 becomes "07", while 12 stays as it is.
    return QStringLiteral("%1").arg(number, 2, 10, QLatin1Char('0'));
}
} // namespace

bool StudySettingsTiles::isGreetingBannerEnabled()
{
    return storedGreetingBanner.read(SpService::to());
}

bool StudySettingsTiles::setGreetingBannerEnabled(bool enabled)
{
    return storedGreetingBanner.write(SpService::to(), enabled);
}

bool StudySettingsTiles::isMarketingPosterEnabled()
{
    return MarketingPosterService::storedEnabled.read(SpService::to());
}

bool StudySettingsTiles::setMarketingPosterEnabled(bool enabled)
{
    if (!MarketingPosterService::storedEnabled.write(SpService::to(), enabled))
        return false;
    ToastUtils::showSuccess(enabled ? QStringLiteral("已开启营销海报显示") : QStringLiteral("已关闭营销海报显示"));
    return true;
}

void StudySettingsTiles::toggleCardTilt(StudySettingsController *settings)
{
    // With a null controller nothing flips and no toast shows.
    if (!settings)
        return;
    settings->toggleCardTilt();
    // Read after the flip, so the toast names the state the controller now reports.
    ToastUtils::showSuccess(settings->isCardTiltEnabled() ? QStringLiteral("已开启卡片倾斜效果")
                                                          : QStringLiteral("已关闭卡片倾斜效果"),
        QStringLiteral("设置已更新"));
}

QString StudySettingsTiles::reminderTimeText(int hour, int minute)
{
    return u"提醒时间：" + studySettingsTilesTwoDigits(hour) + u':' + studySettingsTilesTwoDigits(minute);
}

int StudySettingsTiles::percentOf(FontSizeScale::Value step)
{
    // 1.1 × 100 is a hair above 110 and 0.95 × 100 may fall a hair below 95.
    return int(std::floor(FontSizeScale::factor(step) * 100 + 1e-9));
}

QString StudySettingsTiles::currentScaleText(FontSizeScale::Value step)
{
    // A step with the factor 0.85 ends in "(85%)".
    return u"当前：" + FontSizeScale::label(step) + u" (" + QString::number(percentOf(step)) + u"%)";
}
