#pragma once

#include "framework/result.h"

#include <QCoroTask>
#include <QObject>

#include <optional>

// Keeps the screen from blanking while it is on: an inhibition of the
// desktop's screen saver (org.freedesktop.ScreenSaver) held for the program.
class ScreenAwakeLock : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;
    ~ScreenAwakeLock() override;

    // On from the moment it is asked for until it is switched off or the
    // screen saver refuses.
    bool isEnabled() const { return m_wanted; }
    // A failure when the screen saver is missing or refuses; the lock is then off.
    QCoro::Task<Status> enable();
    QCoro::Task<Status> disable();

    static constexpr int busTimeoutMs = 5000;

private:
    bool m_wanted = false;
    std::optional<uint> m_cookie;
};
