#include "frame_scheduler.h"

#include "framework/clock.h"
#include "framework/navigation.h"

#include <QList>
#include <QPointer>
#include <QQuickWindow>
#include <QTimer>

#include <memory>
#include <utility>

namespace {
QPointer<QQuickWindow> mainWindow;
// How long a shown window may take to be exposed before the work runs anyway.
constexpr int unexposedFallbackMs = 1000;

struct StartupWork
{
    QPointer<QObject> context;
    std::function<void()> work;
};

struct StartupState
{
    bool pending = false;
    bool sawInitialPage = false;
    QList<StartupWork> waiting;
    QMetaObject::Connection routeWatch;
};

StartupState &startup()
{
    static StartupState state;
    return state;
}

void settleStartup()
{
    StartupState &state = startup();
    QObject::disconnect(state.routeWatch);
    state.pending = false;
    const QList<StartupWork> waiting = std::exchange(state.waiting, {});
    for (const StartupWork &entry : waiting) {
        if (entry.context)
            Timers::nextTurn(entry.context, entry.work);
    }
}

void onStartupRouteChanged()
{
    StartupState &state = startup();
    Navigation &navigation = Navigation::instance();
    // The stack emptied (the root going away) is no page of its own.
    if (!navigation.current())
        return;
    if (!std::exchange(state.sawInitialPage, true))
        return;
    QObject::disconnect(state.routeWatch);
    FrameScheduler::afterNextFrame(&navigation, [] {
        if (startup().pending)
            settleStartup();
    });
}
} // namespace

void FrameScheduler::setWindow(QQuickWindow *window)
{
    mainWindow = window;
}

QQuickWindow *FrameScheduler::window()
{
    return mainWindow.data();
}

void FrameScheduler::afterNextFrame(QObject *context, std::function<void()> work)
{
    if (!mainWindow || !mainWindow->isVisible()) {
        QTimer::singleShot(0, context, std::move(work));
        return;
    }
    // A window that is shown but not exposed yet (start-up) draws its first
    // frame soon; one that never gets there (minimised at start) must not hold
    // the work back for ever.
    auto pending = std::make_shared<std::function<void()>>(std::move(work));
    auto runOnce = [pending] {
        if (*pending)
            std::exchange(*pending, nullptr)();
    };
    QObject::connect(mainWindow.data(), &QQuickWindow::frameSwapped, context, runOnce,
                     static_cast<Qt::ConnectionType>(Qt::QueuedConnection | Qt::SingleShotConnection));
    if (mainWindow->isExposed())
        mainWindow->update();
    else
        QTimer::singleShot(unexposedFallbackMs, context, runOnce);
}

void FrameScheduler::expectPages(bool expect)
{
    StartupState &state = startup();
    if (!expect) {
        settleStartup();
        return;
    }
    QObject::disconnect(state.routeWatch);
    state.pending = true;
    state.sawInitialPage = false;
    state.routeWatch =
        QObject::connect(&Navigation::instance(), &Navigation::routeChanged, &Navigation::instance(), onStartupRouteChanged);
}

bool FrameScheduler::isStartupPending()
{
    return startup().pending;
}

void FrameScheduler::afterStartup(QObject *context, std::function<void()> work)
{
    StartupState &state = startup();
    if (state.pending)
        state.waiting.append({context, std::move(work)});
    else
        Timers::nextTurn(context, std::move(work));
}
