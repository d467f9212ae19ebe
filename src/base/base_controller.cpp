/*
 * Keeps the loading and error state of page controllers and releases what they registered.
 * Subscriptions, timers and workers gather in three lists until onClose calls the virtual
 * disposeResources, which empties them. The optimized class walks the same lists but logs a
 * failure and carries on.
 */
#include "base_controller.h"

#include "logging/log_utils.h"

#include <exception>

void BaseController::showLoading(const QString &message)
{
    setIsLoading(true);
    setLoadingMessage(message);
}

void BaseController::hideLoading()
{
    setIsLoading(false);
    setLoadingMessage(QString());
}

void BaseController::update()
{
    Controller::update();
    LogUtils::printLog(className() + u" update:", QStringLiteral("update called with ids: null, condition: true"));
}

ClockTimer *BaseController::addTimer(qint64 intervalMs, bool singleShot, std::function<void()> onTimeout)
{
    // The controller is the parent and deletes the timer at the latest with itself. Callers must
    // not use the returned pointer after the controller has closed.
    auto *timer = new ClockTimer(this);
    // Connected before the start, so no timeout can be missed.
    connect(timer, &ClockTimer::timeout, this, std::move(onTimeout));
    m_timers.append(timer);
    timer->start(intervalMs, singleShot);
    return timer;
}

void BaseController::onInit()
{
    LogUtils::printLog(className() + u" onInit:", QStringLiteral("Controller initialized"));
}

void BaseController::onReady()
{
    LogUtils::printLog(className() + u" onReady:", QStringLiteral("Controller is ready"));
}

void BaseController::onClose()
{
    disposeResources();
    LogUtils::printLog(className() + u" onClose:", QStringLiteral("Controller disposed"));
}

namespace {
void cancelTimer(QPointer<ClockTimer> &timer)
{
    // The QPointer is null when the timer was already deleted elsewhere, which avoids a second
    // delete.
    if (timer) {
        timer->stop();
        delete timer.data();
    }
}
} // namespace

// Each list is cleared after its whole loop, so if a cancel throws, that list keeps its entries
// and the later lists are untouched. A second call after success finds nothing to do.
void BaseController::disposeResources()
{
    for (Subscription &subscription : m_subscriptions)
        subscription.cancel();
    m_subscriptions.clear();
    for (QPointer<ClockTimer> &timer : m_timers)
        cancelTimer(timer);
    m_timers.clear();
    for (Worker &worker : m_workers)
        worker.dispose();
    m_workers.clear();
}

void OptimizedBaseController::showLoading(const QString &message)
{
    setIsLoading(true);
    // Drops the flag but keeps the old error message; clearError resets both.
    setHasError(false);
    setLoadingMessage(message);
}

void OptimizedBaseController::clearError()
{
    setHasError(false);
    setErrorMessage(QString());
}

void OptimizedBaseController::onClose()
{
    disposeResources();
    LogUtils::printLog(className() + u" onClose:", QStringLiteral("Controller disposed"));
}

namespace {
// A resource that fails to go is a fault worth finding later: to the log file.
void logReleaseFailure(const QString &message)
{
    LogUtils::printLog(QStringLiteral("OptimizedBaseController"), message, {}, LogLevel::Warning, true);
}

template<typename Release>
void guarded(const QString &failurePrefix, Release release)
{
    try {
        release();
    } catch (const std::exception &e) {
        logReleaseFailure(failurePrefix + QString::fromUtf8(e.what()));
    } catch (...) {
        logReleaseFailure(failurePrefix + QStringLiteral("未知错误"));
    }
}
} // namespace

// No exception from a release leaves `guarded`, so every entry gets its turn and each list is
// cleared.
void OptimizedBaseController::disposeResources()
{
    for (Subscription &subscription : m_subscriptions)
        guarded(QStringLiteral("取消订阅失败: "), [&] { subscription.cancel(); });
    m_subscriptions.clear();
    for (QPointer<ClockTimer> &timer : m_timers)
        guarded(QStringLiteral("取消定时器失败: "), [&] { cancelTimer(timer); });
    m_timers.clear();
    for (Worker &worker : m_workers)
        guarded(QStringLiteral("取消Worker失败: "), [&] { worker.dispose(); });
    m_workers.clear();
}
