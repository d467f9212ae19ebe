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

    // Start-up has settled once the first page after the initial one (the
    // splash replaced by the home or the terms) has drawn its first frame.
    // A program that shows pages says so before its services start; without
    // that (tests, a program without pages) work handed to afterStartup runs
    // on the next turn of the event loop. `expect` false lets what waits run
    // and stops watching.
    static void expectPages(bool expect = true);
    // Whether work handed to afterStartup now would wait for the settled point.
    static bool isStartupPending();
    // Work that start-up does not wait for and that would compete with it.
    // `context` guards the call: nothing runs once it is destroyed.
    static void afterStartup(QObject *context, std::function<void()> work);
};
