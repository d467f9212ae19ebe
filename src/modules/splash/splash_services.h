#pragma once

#include "logging/log_utils.h"

#include <QPointer>
#include <QString>

#include <QCoroTask>

#include <chrono>
#include <functional>

class HttpUtils;
class UserManager;

// What the splash sequence and its background preloading run on; the shared
// instances unless given. Its waits run on the clock.
struct SplashServices
{
    QPointer<HttpUtils> http;     // default: the shared client
    QPointer<UserManager> users;  // default: the shared session

    // Fills in the defaults.
    SplashServices resolved() const;
};

// The splash's lines go to the log file: they tell how a start went.
namespace SplashLog {
void info(const QString &message);
void failure(const QString &message);
} // namespace SplashLog
