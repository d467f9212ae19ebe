#pragma once

#include "base/request_headers.h"

#include <QCoroTask>

#include <QString>

// What the application server's client needs of the session and the machine.
// The client knows no session of its own: the application root gives the
// shared client the program's one (HttpUtils::setSession), tests give theirs.
class ClientSession
{
public:
    virtual ~ClientSession() = default;

    // The token of the current session; "" when nobody is signed in.
    virtual QCoro::Task<QString> sessionToken() = 0;
    // Grows whenever the session changes (sign-in, a new token, sign-out):
    // an answer to a request of an earlier session ends nothing.
    virtual quint64 sessionEpoch() const = 0;
    // Every header value but the token (its field is left empty).
    virtual RequestHeaderValues headerValues() = 0;
};
