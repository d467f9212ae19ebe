#pragma once

#include <QtCore/qobjectdefs.h>

// Observable values for QML: a Q_PROPERTY with its member, getter, setter and
// change signal in one line. The setter emits only on a real change.
// The macro leaves the class in `private:`; write an access specifier after it.
//
//   QY_PROPERTY(bool, isLoading, setIsLoading, false)
//   QY_READONLY_PROPERTY(QString, message, setMessage)   // QML can read, not write
#define QY_PROPERTY(Type, name, setter, ...)                                   \
    Q_PROPERTY(Type name READ name WRITE setter NOTIFY name##Changed)          \
public:                                                                        \
    Type name() const { return m_##name; }                                     \
    void setter(const Type &value)                                             \
    {                                                                          \
        if (m_##name == value)                                                 \
            return;                                                            \
        m_##name = value;                                                      \
        Q_EMIT name##Changed();                                                \
    }                                                                          \
    Q_SIGNAL void name##Changed();                                             \
                                                                               \
private:                                                                       \
    Type m_##name{__VA_ARGS__};

#define QY_READONLY_PROPERTY(Type, name, setter, ...)                          \
    Q_PROPERTY(Type name READ name NOTIFY name##Changed)                       \
public:                                                                        \
    Type name() const { return m_##name; }                                     \
    void setter(const Type &value)                                             \
    {                                                                          \
        if (m_##name == value)                                                 \
            return;                                                            \
        m_##name = value;                                                      \
        Q_EMIT name##Changed();                                                \
    }                                                                          \
    Q_SIGNAL void name##Changed();                                             \
                                                                               \
private:                                                                       \
    Type m_##name{__VA_ARGS__};
