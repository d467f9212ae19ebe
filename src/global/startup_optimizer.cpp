/*
 * Runs the one-time start-up work: it works out the orientations, queues two preload jobs and
 * configures PerformanceConfig. The jobs run on later event-loop turns and each reports to
 * finishOne(), which counts m_pending down. waitForPreloadCompletion() suspends its caller until
 * that count reaches zero.
 */
#include "startup_optimizer.h"

#include "framework/clock.h"

#include "global/performance_config.h"
#include "logging/log_utils.h"
#include "platform/app_fonts.h"
#include "platform/screen_utils.h"

#include <QCoroSignal>
#include <QFile>
#include <QGuiApplication>
#include <QScreen>

namespace {
const QString tag = QStringLiteral("StartupOptimizer");
}

StartupOptimizer &StartupOptimizer::instance()
{
    // Created on first use and not deleted, so no destructor runs during static teardown at exit.
    static StartupOptimizer *optimizer = new StartupOptimizer;
    return *optimizer;
}

const QStringList &StartupOptimizer::fontAssets()
{
    static const QStringList fonts = AppFonts::fontFiles();
    return fonts;
}

const QStringList &StartupOptimizer::imageAssets()
{
    static const QStringList images{QStringLiteral(":/lib/assets/images/app_logo_4x.jpg"),
                                    QStringLiteral(":/lib/assets/images/mask_head.png")};
    return images;
}

QStringList StartupOptimizer::orientationsForWidth(qreal logicalWidth)
{
    return ScreenUtils::orientationsForWidth(logicalWidth);
}

QCoro::Task<> StartupOptimizer::optimizeStartup()
{
    if (m_optimized)
        co_return;
    // Orientations mean nothing to a desktop window; they are kept for the pages.
    const QScreen *screen = QGuiApplication::primaryScreen();
    // Without a screen the width counts as 0.
    m_orientations = orientationsForWidth(screen ? screen->geometry().width() : 0);

    // Raised for both jobs before either is queued, so a caller that waits right after this method
    // sees them as pending. The number must match the count of finishOne() calls.
    m_pending += 2;
    Timers::nextTurn(this, [this] {
        preload(QStringLiteral("字体 "), QStringLiteral(" 加载失败: "), fontAssets());
        finishOne();
    });
    Timers::nextTurn(this, [this] {
        preload(QStringLiteral("图片 "), QStringLiteral(" 预加载失败: "), imageAssets());
        finishOne();
    });
    PerformanceConfig::instance().configureForDevice();
    // Set while the preloads may still be pending; it means that the work was started and makes a
    // second call return at once.
    m_optimized = true;
    co_return;
}

void StartupOptimizer::preload(const QString &itemPrefix, const QString &failure, const QStringList &paths)
{
    for (const QString &path : paths) {
        // An asset that opens but is empty is reported like one that cannot be opened.
        QFile file(path);
        // Reading warms the resource pages; the bytes are dropped. A missing
        // asset is a fault of the build: to the log file.
        if (!file.open(QIODevice::ReadOnly) || file.readAll().isEmpty())
            LogUtils::printLog(tag, itemPrefix + path + failure + file.errorString(), {}, LogLevel::Warning, true);
    }
}

void StartupOptimizer::finishOne()
{
    // Only the last job signals: the count goes from 2 to 1 silently, then to 0.
    if (--m_pending == 0)
        Q_EMIT preloadsFinished();
}

QCoro::Task<> StartupOptimizer::waitForPreloadCompletion()
{
    // If the jobs are already done the signal has passed, and awaiting it would suspend the caller
    // with nothing left to wake it.
    if (m_pending > 0)
        co_await qCoro(this, &StartupOptimizer::preloadsFinished);
}
