#pragma once

#include <QThread>

#include <chrono>
#include <functional>
#include <memory>

// Threads of their own for a call that blocks (a picture's decoding, a
// foreign library's connect or load). The caller awaits
// qCoro(thread.get()).waitForFinished(), built outside the co_await
// expression: GCC 12 may destroy temporaries made there twice.
//
// The program may end while one still runs, its awaiting coroutine never
// resumed. Such a call may still reach Qt's static objects, which exit()
// destroys: `settle` tells the end of main whether any still runs, so that the
// process can end without destroying them.
namespace BackgroundThreads {

std::unique_ptr<QThread> start(std::function<void()> work);

// True once none runs, waiting at most `wait`.
bool settle(std::chrono::milliseconds wait);

// Ends the process at once with `code`, the standard streams written out.
// Only those: another thread may hold a stream of its own while it blocks
// (the speech client reads its socket through one), and flushing every
// stream would wait for it for good.
[[noreturn]] void endNow(int code);

} // namespace BackgroundThreads
