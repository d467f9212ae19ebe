#include "frame_scheduler.h"

#include <QPointer>
#include <QQuickWindow>
#include <QTimer>

namespace {
QPointer<QQuickWindow> mainWindow;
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
    if (mainWindow && mainWindow->isExposed()) {
        QObject::connect(mainWindow.data(), &QQuickWindow::frameSwapped, context, std::move(work),
                         static_cast<Qt::ConnectionType>(Qt::QueuedConnection | Qt::SingleShotConnection));
        mainWindow->update();
        return;
    }
    QTimer::singleShot(0, context, std::move(work));
}
