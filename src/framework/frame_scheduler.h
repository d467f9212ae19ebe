#pragma once

#include <QObject>
#include <functional>

class QQuickWindow;

// Runs work after the next frame of the main window, or on the next turn of
// the event loop while no window is showing (start-up, tests).
class FrameScheduler
{
public:
    static void setWindow(QQuickWindow *window);
    static QQuickWindow *window();
    // `context` guards the call: nothing runs once it is destroyed.
    static void afterNextFrame(QObject *context, std::function<void()> work);
};
