#pragma once

#include <QFuture>
#include <QPromise>
#include <QThreadPool>

#include <memory>
#include <type_traits>
#include <utility>

// Work that would stall the window (reading a file that may never end,
// decoding or encoding a picture) runs on the global thread pool. Await the
// future from a coroutine: it resumes on its own thread. `work` takes its
// inputs by value and touches nothing the UI thread owns; its result must be
// copyable. A quit meanwhile only drops the result.
namespace Background {

template<typename Work>
QFuture<std::invoke_result_t<Work>> run(Work work)
{
    using Value = std::invoke_result_t<Work>;
    auto promise = std::make_shared<QPromise<Value>>();
    QFuture<Value> future = promise->future();
    promise->start();
    QThreadPool::globalInstance()->start([promise, work = std::move(work)]() mutable {
        promise->addResult(work());
        promise->finish();
    });
    return future;
}

} // namespace Background
