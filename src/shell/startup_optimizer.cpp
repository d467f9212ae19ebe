/*
 * Does the splash page's one-time preparation: it stores the allowed orientations, queues two
 * preloads and bounds the image cache. optimizeStartup returns without waiting for the preloads.
 * Each of them ends in finishOne, which collects what was read and emits preloadsFinished after
 * the last one; waitForPreloadCompletion builds on that signal and on the pending count.
 */
#include "startup_optimizer.h"

#include "framework/clock.h"

#include "logging/log_utils.h"
#include "platform/app_fonts.h"
#include "platform/screen_utils.h"
#include "shell/performance_config.h"

#include <QCoroSignal>
#include <QFile>
#include <QGuiApplication>
#include <QScreen>

namespace {
const QString startupOptimizerTag = QStringLiteral("StartupOptimizer");
}

StartupOptimizer &StartupOptimizer::instance()
{
    // Allocated once and not deleted, so its destructor does not run during static destruction at
    // exit.
    static StartupOptimizer *optimizer = new StartupOptimizer;
    return *optimizer;
}

QList<StartupOptimizer::Asset> StartupOptimizer::fontAssets()
{
    QList<Asset> fonts;
    for (const QString &name : AppFonts::fontNames())
        fonts.append({name, AppFonts::fontFile(name)});
    return fonts;
}

QList<StartupOptimizer::Asset> StartupOptimizer::imageAssets()
{
    QList<Asset> images;
    for (const char *path : {"lib/assets/images/app_logo_4x.jpg", "lib/assets/images/mask_head.png"})
        images.append({QLatin1String(path), u":/" + QLatin1String(path)});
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
    // Without a primary screen the width counts as 0, and the orientations are those for that
    // width.
    m_orientations = orientationsForWidth(screen ? screen->geometry().width() : 0);

    // Both preloads are counted before either is queued. The count then goes 2, 1, 0, and the
    // signal comes once, after the second.
    m_pending += 2;
    Timers::nextTurn(this, [this] { finishOne(preRead(fontAssets(), QStringLiteral("字体 "), QStringLiteral(" 加载失败: "))); });
    Timers::nextTurn(this, [this] {
        finishOne(preRead(imageAssets(), QStringLiteral("图片 "), QStringLiteral(" 预加载失败: ")));
    });
    PerformanceConfig::instance().configureForDevice();
    // This means that the set-up has run, not that the assets are read; hasPendingPreloads tells
    // about those.
    m_optimized = true;
    co_return;
}

QStringList StartupOptimizer::preRead(const QList<Asset> &assets, const QString &itemPrefix, const QString &failure)
{
    QStringList read;
    for (const Asset &asset : assets) {
        QFile file(asset.resource);
        // Reading warms the resource pages; the bytes are dropped.
        QString error;
        // An asset that opens but yields no bytes is treated as a failure too, so the returned
        // list holds only resources with content.
        if (!file.open(QIODevice::ReadOnly))
            error = file.errorString();
        else if (file.readAll().isEmpty())
            error = QStringLiteral("文件为空");
        if (error.isEmpty())
            read.append(asset.resource);
        else
            LogUtils::printLog(
                startupOptimizerTag, itemPrefix + asset.name + failure + error, {}, LogLevel::Warning, true);
    }
    return read;
}

void StartupOptimizer::finishOne(const QStringList &read)
{
    // The list must grow before the signal goes out, since a listener may call readAssets at once.
    m_read += read;
    if (--m_pending == 0)
        Q_EMIT preloadsFinished();
}

QCoro::Task<> StartupOptimizer::waitForPreloadCompletion()
{
    // The test is needed because the signal is not repeated: a caller that comes after the last
    // preload would otherwise wait for ever.
    if (m_pending > 0)
        co_await qCoro(this, &StartupOptimizer::preloadsFinished);
}
