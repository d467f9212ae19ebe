/*
 * Decides when a speech request may go out by keeping the times of past grants in one list and
 * counting its entries. A request first drops outdated times, then meets the window limit, then
 * the one-second limit, and is recorded only once it is granted. With a full window, refuseOrWait
 * either turns the request down or lets a critical one poll until room appears. The list is shared
 * by requests that overlap at their waits, so counts taken before a wait no longer hold after it.
 */
#include "global_tts_request_throttle.h"

#include "framework/clock.h"
#include "logging/log_utils.h"

#include <QPointer>

#include <algorithm>

namespace {
const QString globalTtsRequestThrottleTag = QStringLiteral("GlobalTtsRequestThrottle");
constexpr qint64 secondMs = 1000;
} // namespace

void GlobalTtsRequestThrottle::cleanUp()
{
    const qint64 now = Clock::current().nowMs();
    const qsizetype before = m_requestTimestamps.size();
    // The comparison is strict: a grant exactly 60,000 ms old still takes a place, and at 60,001
    // ms it is dropped.
    m_requestTimestamps.removeIf([now](qint64 time) { return now - time > windowMs; });
    if (m_requestTimestamps.size() != before)
        setRequestsInWindow(int(m_requestTimestamps.size()));
}

void GlobalTtsRequestThrottle::grant()
{
    m_requestTimestamps.append(Clock::current().nowMs());
    setActiveTokens(activeTokens() + 1);
    setRequestsInWindow(int(m_requestTimestamps.size()));
}

QCoro::Task<bool> GlobalTtsRequestThrottle::requestToken(Tts::TtsRequestPriority priority)
{
    QPointer self = this;
    ++m_totalRequests;
    cleanUp();
    // A true answer from refuseOrWait already includes a recorded grant, so it is passed on as it
    // is; calling grant here too would count the request twice.
    if (m_requestTimestamps.size() >= maxRequestsPerWindow)
        co_return co_await refuseOrWait(priority);

    const qint64 now = Clock::current().nowMs();
    // With grants at 0, 300 and 900 ms, a request at 950 finds three and pauses; at 1000 the first
    // no longer counts, leaving two.
    const auto lastSecond = std::count_if(m_requestTimestamps.begin(), m_requestTimestamps.end(),
                                          [now](qint64 time) { return now - time < secondMs; });
    if (lastSecond >= maxRequestsPerSecond) {
        LogUtils::printLog(globalTtsRequestThrottleTag,
            u"[秒级限流] 等待 " + QString::number(secondMs) + u"ms (当前: " + QString::number(lastSecond) + u"/"
                + QString::number(maxRequestsPerSecond) + u" 请求/秒)");
        co_await Timers::sleep(secondMs);
        if (!self)
            co_return false;
        // Requests that paused together must not take the window past its limit.
        cleanUp();
        if (m_requestTimestamps.size() >= maxRequestsPerWindow)
            co_return co_await refuseOrWait(priority);
    }
    grant();
    setIsThrottled(false);
    co_return true;
}

QCoro::Task<bool> GlobalTtsRequestThrottle::refuseOrWait(Tts::TtsRequestPriority priority)
{
    QPointer self = this;
    LogUtils::printLog(globalTtsRequestThrottleTag,
        u"[限流] 已达到安全阈值 " + QString::number(m_requestTimestamps.size()) + u"/"
            + QString::number(maxRequestsPerWindow) + u", 优先级: " + Tts::name(priority));
    setIsThrottled(true);
    // Grants are appended in time order, so the first entry is the oldest. The list must not be
    // empty here, which holds because both calls come only with a full window.
    setEstimatedRecoveryTime(QDateTime::fromMSecsSinceEpoch(m_requestTimestamps.constFirst() + windowMs));
    if (priority == TtsRequestPriority::critical) {
        const bool granted = co_await waitForToken();
        if (!self)
            co_return granted;
        if (granted) {
            LogUtils::printLog(globalTtsRequestThrottleTag, QStringLiteral("[限流等待成功] 关键请求获得令牌"));
            co_return true;
        }
        LogUtils::printLog(globalTtsRequestThrottleTag, QStringLiteral("[限流等待超时] 关键请求等待超时"));
    }
    ++m_rejectedRequests;
    co_return false;
}

QCoro::Task<bool> GlobalTtsRequestThrottle::waitForToken()
{
    QPointer self = this;
    const qint64 started = Clock::current().nowMs();
    while (Clock::current().nowMs() - started < criticalWaitMs) {
        cleanUp();
        // No suspension lies between this check and the grant, so another waiting request cannot
        // take the same place.
        if (m_requestTimestamps.size() < maxRequestsPerWindow) {
            grant();
            co_return true;
        }
        co_await Timers::sleep(criticalPollMs);
        if (!self)
            co_return false;
    }
    co_return false;
}

// Lowers only the count of running requests. The timestamp stays, so a finished request keeps its
// place in the window until it ages out.
void GlobalTtsRequestThrottle::releaseToken()
{
    if (activeTokens() > 0)
        setActiveTokens(activeTokens() - 1);
}
