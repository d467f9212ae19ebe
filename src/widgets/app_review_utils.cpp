#include "app_review_utils.h"

#include "base/api.h"
#include "logging/log_utils.h"
#include "platform/share_platform.h"

#include <QRegularExpression>

namespace {
const QString appReviewUtilsTag = QStringLiteral("AppReviewUtils");
}

bool AppReviewUtils::isAvailable()
{
    // No desktop offers an in-app review prompt; there is nothing to ask.
    return false;
}

void AppReviewUtils::requestReview()
{
    if (isAvailable()) {
        LogUtils::printLog(appReviewUtilsTag, QStringLiteral("已请求应用内评分"));
        return;
    }
    LogUtils::printLog(appReviewUtilsTag, QStringLiteral("应用内评分不可用"));
    openStoreListing();
}

QUrl AppReviewUtils::storeListingUrl()
{
    // An id is a desktop-file style name; anything else gives no address.
    static const QRegularExpression validId(QStringLiteral("^[A-Za-z0-9][A-Za-z0-9._-]*$"));
    const QString id = Api::storeListingId();
    if (!validId.match(id).hasMatch())
        return {};
    return QUrl(u"appstream://" + id);
}

void AppReviewUtils::openStoreListing()
{
    const Status opened = SharePlatform::openUrl(storeListingUrl());
    if (opened)
        LogUtils::printLog(appReviewUtilsTag, QStringLiteral("已打开应用商店页面"));
    else
        LogUtils::printLog(appReviewUtilsTag, u"打开应用商店失败: " + opened.error(), {}, LogLevel::Error);
}
