#pragma once

// What the offscreen Qt Quick benchmarks share: the software scene graph
// with the program's fonts, and the time from handing a view its input to
// the frame that shows it.
#include "platform/app_fonts.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QQuickWindow>
#include <QVariant>
#include <benchmark/benchmark.h>

namespace QuickFirstFrame {

// Each iteration: `property` of `window` emptied and drawn, then set to
// `value`; the time until that frame is drawn.
inline void measure(
    benchmark::State &state, QQuickWindow &window, const char *property, const QVariant &empty, const QVariant &value)
{
    for (auto _ : state) {
        window.setProperty(property, empty);
        window.grabWindow();
        QElapsedTimer timer;
        timer.start();
        window.setProperty(property, value);
        window.grabWindow();
        state.SetIterationTime(double(timer.nsecsElapsed()) / 1e9);
    }
}

// A window left running for `ms` of real time, frame after frame: the events
// due (timers, animations and the bindings they drive), then one frame
// drawn. The mean busy time of a frame, in seconds, and how many there were.
struct Frames
{
    double meanSeconds = 0;
    int count = 0;
};
inline Frames runFrames(QQuickWindow &window, qint64 ms)
{
    qint64 busyNs = 0;
    int frames = 0;
    QElapsedTimer run;
    run.start();
    while (run.elapsed() < ms) {
        QElapsedTimer frame;
        frame.start();
        QCoreApplication::processEvents();
        window.grabWindow();
        busyNs += frame.nsecsElapsed();
        ++frames;
    }
    return {frames > 0 ? double(busyNs) / frames / 1e9 : 0, frames};
}

inline int run(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("QT_QUICK_BACKEND", "software");
    QGuiApplication app(argc, argv);
    AppFonts::load();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

} // namespace QuickFirstFrame
