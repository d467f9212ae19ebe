/*
 * Keeps the region picked on the map and decides which addresses the web view may load. Channel
 * messages reach selectRegion only on large screens.
 */
#include "dialect_map_controller.h"

#include "logging/log_utils.h"
#include "platform/screen_utils.h"

namespace {
const QString dialectMapTag = QStringLiteral("DialectMap");
} // namespace

QUrl DialectMapController::assetUrl()
{
    return QUrl(QStringLiteral("qrc:/assets/dialect_map/globe.html"));
}

void DialectMapController::selectRegion(const QString &region)
{
    setSelectedRegion(region);
    LogUtils::printLog(dialectMapTag, u"选择区域: " + region);
    update();
}

void DialectMapController::handleMapMessage(const QString &message)
{
    if (ScreenUtils::instance()->isLargeScreen())
        selectRegion(message);
}

bool DialectMapController::acceptsNavigation(const QUrl &url, bool mainFrame) const
{
    // Only the fragment is ignored: globe.html#a matches, while globe.html?a does not.
    if (url.adjusted(QUrl::RemoveFragment) == assetUrl())
        return true;
    // The logged address leaves out user info and is cut to 200 characters.
    LogUtils::printLog(dialectMapTag,
        u"拒绝加载: " + url.toDisplayString(QUrl::RemoveUserInfo).left(200)
            + (mainFrame ? QString() : QStringLiteral("（子框架）")),
        {}, LogLevel::Warning, true);
    return false;
}
