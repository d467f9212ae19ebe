#pragma once

#include <QHostAddress>
#include <QList>
#include <QString>

#include <QCoroTask>

#include <chrono>
#include <functional>

// Name resolution for reachability checks; nothing is connected.
struct HostLookupResult
{
    QList<QHostAddress> addresses;
    QString error;         // empty when the lookup answered
    bool notFound = false; // the resolver answered that the name does not exist (a socket failure)
    bool timedOut = false;

    // At least one address, and the first one is a real address.
    bool reachable() const { return !addresses.isEmpty() && !addresses.constFirst().isNull(); }
};

// Swappable so that the network checks can be driven without a resolver.
using HostLookup = std::function<QCoro::Task<HostLookupResult>(QString host, std::chrono::milliseconds timeout)>;

namespace HostLookups {
// The system resolver; a negative timeout waits as long as the resolver does.
QCoro::Task<HostLookupResult> system(QString host, std::chrono::milliseconds timeout);
} // namespace HostLookups
