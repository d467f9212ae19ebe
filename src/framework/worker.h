#pragma once

#include <QMetaObject>
#include <QObject>

#include <functional>
#include <utility>

// A watcher: runs a callback whenever an observable changes, until disposed.
class Worker
{
public:
    Worker() = default;
    explicit Worker(QMetaObject::Connection connection) : m_connection(std::move(connection)) {}

    void dispose()
    {
        if (m_disposed)
            return;
        m_disposed = true;
        QObject::disconnect(m_connection);
    }
    bool isDisposed() const { return m_disposed; }

private:
    QMetaObject::Connection m_connection;
    bool m_disposed = false;
};

// Watches `signal` of `source`; `context` bounds the callback's life as well.
template<typename Source, typename Signal, typename Callback>
Worker ever(const Source *source, Signal signal, const QObject *context, Callback callback)
{
    return Worker(QObject::connect(source, signal, context, std::move(callback)));
}

// A stream subscription: something that can be cancelled once.
class Subscription
{
public:
    Subscription() = default;
    explicit Subscription(std::function<void()> cancel) : m_cancel(std::move(cancel)) {}
    explicit Subscription(QMetaObject::Connection connection)
        : m_cancel([connection] { QObject::disconnect(connection); })
    {
    }

    // May throw when the underlying source fails to cancel; callers decide.
    void cancel()
    {
        auto cancel = std::exchange(m_cancel, nullptr);
        if (cancel)
            cancel();
    }

private:
    std::function<void()> m_cancel;
};
