/*
 * Runs blocking work on dedicated threads and counts those unfinished. start() raises the count,
 * the end of the work lowers it and wakes settle(), and one mutex guards it throughout.
 */
#include "background_threads.h"

#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <mutex>

namespace {
std::mutex runningLock;
std::condition_variable runningChanged;
int running = 0;

void finished()
{
    {
        const std::lock_guard lock(runningLock);
        --running;
    }
    runningChanged.notify_all();
}
} // namespace

namespace BackgroundThreads {

std::unique_ptr<QThread> start(std::function<void()> work)
{
    // Counted before the thread starts, so that a settle right after this
    // call already sees it.
    {
        const std::lock_guard lock(runningLock);
        ++running;
    }
    std::unique_ptr<QThread> thread(QThread::create([work = std::move(work)] {
        // Declared before work() runs, so its destructor counts down only once the work is over.
        struct Done
        {
            ~Done() { finished(); }
        } done;
        work();
    }));
    thread->start();
    return thread;
}

bool settle(std::chrono::milliseconds wait)
{
    std::unique_lock lock(runningLock);
    // On a timeout this returns the condition's current value, so false means work is still
    // running.
    return runningChanged.wait_for(lock, wait, [] { return running == 0; });
}

void endNow(int code)
{
    // _Exit() runs no exit handlers or static destructors and need not flush streams, hence the
    // explicit flushes.
    std::fflush(stdout);
    std::fflush(stderr);
    std::_Exit(code);
}

} // namespace BackgroundThreads
