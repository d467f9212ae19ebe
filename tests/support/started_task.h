#pragma once

#include <QCoroTask>

#include <memory>
#include <optional>

namespace TestSupport {

// Runs a task to its end on the event loop and hands back where its result lands.
template<typename T>
std::shared_ptr<std::optional<T>> started(QCoro::Task<T> task)
{
    auto result = std::make_shared<std::optional<T>>();
    [](QCoro::Task<T> task, std::shared_ptr<std::optional<T>> result) -> QCoro::Task<> {
        *result = co_await task;
    }(std::move(task), result);
    return result;
}

// The same for a task without a result: true once it ended.
inline std::shared_ptr<bool> started(QCoro::Task<> task)
{
    auto done = std::make_shared<bool>(false);
    [](QCoro::Task<> task, std::shared_ptr<bool> done) -> QCoro::Task<> {
        co_await task;
        *done = true;
    }(std::move(task), done);
    return done;
}

} // namespace TestSupport
