/*
 * Fetches the latest poster, keeps it in memory and turns a click into a web page or a route. The
 * fetch hands its result to setCurrent, which signals listeners, and shouldShowPoster then
 * combines the stored switch, the loading flag and the kept poster. A click works on the poster
 * passed in, not on the kept one. Its two exits live in one static value shared by all instances,
 * and until setLinks installs a page opener a web link is only logged.
 */
#include "marketing_poster_service.h"

#include "base/sp_service.h"
#include "framework/navigation.h"
#include "logging/log_utils.h"

namespace {
const QString marketingPosterServiceTag = QStringLiteral("MarketingPosterService");

MarketingPosterService::Links &links()
{
    static MarketingPosterService::Links current{
        [](const QString &address, const QString &) {
            LogUtils::printLog(marketingPosterServiceTag, u"内置浏览器不可用，未打开: " + address, {}, LogLevel::Warning, true);
        },
        [](const QString &route) { Navigation::instance().toNamed(route); },
    };
    return current;
}
} // namespace

MarketingPosterService::MarketingPosterService(HttpUtils *http, QObject *parent) : Controller(parent), m_api(http) {}

MarketingPosterService::Links MarketingPosterService::setLinks(Links replacement)
{
    // Copied before a member is moved in, so handing the result back to setLinks restores both
    // exits.
    Links previous = links();
    if (replacement.openWebPage)
        links().openWebPage = std::move(replacement.openWebPage);
    if (replacement.openRoute)
        links().openRoute = std::move(replacement.openRoute);
    return previous;
}

bool MarketingPosterService::isPosterEnabled() const
{
    return storedEnabled.read(SpService::to());
}

bool MarketingPosterService::setPosterEnabled(bool enabled)
{
    return storedEnabled.write(SpService::to(), enabled);
}

void MarketingPosterService::setCurrent(std::optional<MarketingPosterModel> poster)
{
    // An equal poster, or none after none, sends no signal.
    if (m_current == poster)
        return;
    m_current = std::move(poster);
    Q_EMIT currentPosterChanged();
}

QCoro::Task<std::optional<MarketingPosterModel>> MarketingPosterService::fetchLatestPoster()
{
    if (isLoading()) {
        std::optional<MarketingPosterModel> kept = m_current;
        co_return kept;
    }
    setIsLoading(true);
    // The service can be destroyed during the wait, so members are reached only through this
    // pointer afterwards.
    QPointer self = this;
    const ApiResult<MarketingPosterModel> answer = co_await m_api.getLatestPoster();
    if (!self)
        co_return std::nullopt;
    // Cleared before setCurrent, so a listener that calls shouldShowPoster on the signal is not
    // turned down for loading.
    self->setIsLoading(false);
    if (!answer.isSuccess() || !answer.data()) {
        LogUtils::printLog(marketingPosterServiceTag, u"获取营销海报失败: " + answer.message());
        self->setCurrent(std::nullopt);
        co_return std::nullopt;
    }
    if (!answer.data()->isValid()) {
        self->setCurrent(std::nullopt);
        co_return std::nullopt;
    }
    std::optional<MarketingPosterModel> poster = *answer.data();
    self->setCurrent(poster);
    co_return poster;
}

bool MarketingPosterService::shouldShowPoster() const
{
    // Without a picture the popup would never become visible.
    return isPosterEnabled() && !isLoading() && m_current && m_current->isValid() && !m_current->imageUrl.isEmpty();
}

bool MarketingPosterService::isWebLink(const QString &link)
{
    return link.startsWith(u"http://") || link.startsWith(u"https://");
}

// For "/dev/?x=1#y" the cut falls at index 5, the earlier of 5 and 9, leaving "/dev/", then
// "/dev", which is refused. "/device" passes, because the prefix test includes the slash. A lone
// "/" is kept whole.
bool MarketingPosterService::isAllowedRoute(const QString &link)
{
    // The route's name without its query, fragment and trailing slashes.
    qsizetype end = link.size();
    for (const QChar stop : {u'?', u'#'}) {
        if (const qsizetype at = link.indexOf(stop); at >= 0)
            end = std::min(end, at);
    }
    QStringView name = QStringView(link).left(end);
    while (name.size() > 1 && name.endsWith(u'/'))
        name.chop(1);
    return name.compare(refusedRoute, Qt::CaseInsensitive) != 0
           && !name.startsWith(QString(refusedRoute + u'/'), Qt::CaseInsensitive);
}

QCoro::Task<> MarketingPosterService::handlePosterClick(MarketingPosterModel poster)
{
    LogUtils::printLog(marketingPosterServiceTag, u"处理海报点击: " + poster.posterId);
    // The link opens only after this wait, and the report's result is not looked at. Nothing below
    // touches a member.
    co_await m_api.reportPosterClick(poster.posterId);
    if (!poster.hasLink())
        co_return;
    const QString link = poster.linkUrl;
    LogUtils::printLog(marketingPosterServiceTag, u"跳转到: " + link);
    if (isWebLink(link)) {
        LogUtils::printLog(marketingPosterServiceTag, u"使用内置浏览器打开: " + link);
        links().openWebPage(link, poster.title);
        co_return;
    }
    if (!isAllowedRoute(link)) {
        LogUtils::printLog(marketingPosterServiceTag, u"拒绝打开海报链接: " + link, {}, LogLevel::Warning, true);
        co_return;
    }
    LogUtils::printLog(marketingPosterServiceTag, u"使用路由跳转: " + link);
    links().openRoute(link);
}
