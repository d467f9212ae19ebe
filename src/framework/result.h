#pragma once

#include <QString>

#include <optional>
#include <type_traits>
#include <utility>

// "Null or false on failure", with the reason kept for the log and the toast.
// No exception crosses a slot or a coroutine boundary; operations return this.
template<typename T>
class Result
{
public:
    Result(T value) : m_value(std::move(value)) {}
    template<typename U>
        requires(std::is_convertible_v<U, T> && !std::is_same_v<std::decay_t<U>, T>)
    Result(U &&value) : m_value(T(std::forward<U>(value)))
    {
    }
    static Result failure(QString error) { return Result(std::move(error), 0); }

    bool ok() const { return m_value.has_value(); }
    explicit operator bool() const { return ok(); }
    const T &value() const { return *m_value; }
    T &value() { return *m_value; }
    T valueOr(T fallback) const { return m_value ? *m_value : std::move(fallback); }
    const T *operator->() const { return &*m_value; }
    const T &operator*() const { return *m_value; }
    const QString &error() const { return m_error; }

private:
    Result(QString error, int) : m_error(std::move(error)) {}
    std::optional<T> m_value;
    QString m_error;
};

// The value type of a Result: ResultValue<Result<T>>::type is T.
template<typename R>
struct ResultValue;
template<typename T>
struct ResultValue<Result<T>>
{
    using type = T;
};

// The outcome of a step that yields nothing but can fail.
class Status
{
public:
    Status() = default;
    static Status success() { return {}; }
    static Status failure(QString error)
    {
        Status s;
        s.m_failed = true;
        s.m_error = std::move(error);
        return s;
    }
    bool ok() const { return !m_failed; }
    explicit operator bool() const { return ok(); }
    const QString &error() const { return m_error; }

private:
    bool m_failed = false;
    QString m_error;
};
