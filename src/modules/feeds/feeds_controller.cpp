/*
 * Fetches the latest published announcements for the feeds tab and counts taps on the logo.
 * onReady starts a load through loadAnnouncements, which asks the list model to reload; the model
 * calls back fetchAnnouncements as its loader. A success there sets the flag that turns later
 * loads into no-ops. Tap timing, greeting and announcement dates all take their time from
 * Clock::current().
 */
#include "feeds_controller.h"

#include "base/sp_service.h"
#include "framework/clock.h"
#include "logging/log_utils.h"
#include "modules/feeds/dancing_bear_easter_egg.h"
#include "modules/feeds/feeds_texts.h"

#include <QPointer>

namespace {
const QString feedsControllerTag = QStringLiteral("FeedsController");
} // namespace

FeedsController::FeedsController(HttpUtils *http, QObject *parent)
    : BaseController(parent), m_api(http), m_announcements(this)
{
    m_announcements.setLoader([this](int page) { return fetchAnnouncements(page); });
}

void FeedsController::onReady()
{
    BaseController::onReady();
    LogUtils::printLog(feedsControllerTag, QStringLiteral("onReady执行了一次"));
    loadAnnouncements();
}

QCoro::Task<> FeedsController::loadAnnouncements()
{
    // A failed load leaves the flag false, so a later call tries again. The finished empty task
    // lets callers await the result either way.
    if (m_announcements.loading() || m_hasLoadedAnnouncements)
        return []() -> QCoro::Task<> { co_return; }();
    return m_announcements.reload();
}

QCoro::Task<Result<ListPage<AnnouncementData>>> FeedsController::fetchAnnouncements(int page)
{
    using Answer = Result<ListPage<AnnouncementData>>;
    // The controller can be destroyed while the request is under way, so no member may be touched
    // after the await until this pointer is checked.
    QPointer self = this;
    const ApiResult<PageAnnouncementResponseDto> response =
        co_await m_api.page({.current = page, .size = announcementCount, .status = QStringLiteral("published")});
    if (!self)
        co_return Answer::failure(QStringLiteral("请求已取消"));
    if (response.ok() && response.data()) {
        // Read once, so that all records are converted against the same instant.
        const QDateTime now = Clock::current().now();
        ListPage<AnnouncementData> loaded;
        for (const AnnouncementDto &record : response.data()->records)
            loaded.items.append(AnnouncementData::fromDto(record, now));
        // An answer with no records counts as loaded too.
        m_hasLoadedAnnouncements = true;
        LogUtils::printLog(feedsControllerTag, u"公告加载成功，共" + QString::number(loaded.items.size()) + u"条");
        co_return loaded; // the tab shows the latest ones only: no further page
    }
    if (response.ok()) {
        LogUtils::printErrorStack(u"加载公告异常: " + response.decodeError, LogUtils::currentStack(), feedsControllerTag);
        co_return Answer::failure(response.decodeError);
    }
    LogUtils::printLog(feedsControllerTag, u"加载公告失败: " + response.statusText);
    co_return Answer::failure(response.statusText);
}

bool FeedsController::handleLogoTap()
{
    const qint64 now = Clock::current().nowMs();
    // The gap runs from the previous tap, not the first: taps at 0, 1900, 3800, 5700 and 7600 ms
    // count 1 to 5. A gap of exactly 2000 ms still counts; 2001 ms starts again at 1.
    if (m_lastLogoTapMs && now - *m_lastLogoTapMs > logoTapGapMs)
        m_logoTapCount = 0;
    m_lastLogoTapMs = now;
    ++m_logoTapCount;
    LogUtils::printLog(feedsControllerTag, u"Logo点击次数: " + QString::number(m_logoTapCount) + u"/"
                                + QString::number(logoTapsForEasterEgg));
    if (m_logoTapCount < logoTapsForEasterEgg)
        return false;
    m_logoTapCount = 0;
    LogUtils::printLog(feedsControllerTag, QStringLiteral("🎉 触发跳舞狗熊彩蛋！"));
    DancingBearEasterEgg::show();
    return true;
}

void FeedsController::showDancingBear()
{
    LogUtils::printLog(feedsControllerTag, QStringLiteral("🎉 点击欢迎卡片，显示跳舞狗熊！"));
    DancingBearEasterEgg::show();
}

QString FeedsController::greeting() const
{
    return FeedsTexts::greetingForHour(Clock::current().now().time().hour());
}

QString FeedsController::motivationalMessage() const
{
    return FeedsTexts::motivationalMessageFor(Clock::current().now().date());
}

bool FeedsController::isGreetingCardEnabled() const
{
    return storedGreetingCard.read(SpService::to());
}

void FeedsController::notePageBuilt() const
{
    LogUtils::printLog(QStringLiteral("FeedsPage"), QStringLiteral("build执行了一次 "));
}
