#include "frame_scheduler.h"

#include <QPointer>
#include <QQuickWindow>
#include <QTimer>

#include <memory>
#include <utility>

namespace {
QPointer<QQuickWindow> mainWindow;
// How long a shown window may take to be exposed before the work runs anyway.
constexpr int unexposedFallbackMs = 1000;
}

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
