#pragma once

#include "framework/controller.h"
#include "framework/newest_wins.h"
#include "framework/property.h"
#include "platform/host_lookup.h"

#include <QCoroTask>

#include <chrono>

class HttpUtils;

// Whether the internet and the application server can be reached, for the
// pages (the floating network button). Name resolution only: no connection
// is opened. A request that fails without an answer runs a test, so the
// offline state is reached without anyone asking.
class NetworkMonitorService : public Controller
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("App-wide service")
    QY_READONLY_PROPERTY(bool, isConnected, setIsConnected, true)
    QY_READONLY_PROPERTY(bool, isChecking, setIsChecking, false)

public:
    explicit NetworkMonitorService(HostLookup lookup, QObject *parent = nullptr);

    // The one instance; the registry holds it once start-up registered it.
    static NetworkMonitorService *to();

    // A fresh test; updates the flags. Never fails: a failure is "unreachable".
    QCoro::Task<bool> checkNetworkManually();
    // For the button: starts a test and forgets its result.
    Q_INVOKABLE void recheck() { checkNetworkManually(); }

    // Runs a test whenever a request of `http` fails without an answer
    // (while no test is running).
    void watch(HttpUtils *http);

    static constexpr std::chrono::milliseconds lookupTimeout{3000};

protected:
    void onInit() override;
    void onClose() override;

private:
    QCoro::Task<bool> reachabilityTest();

    HostLookup m_lookup;
    NewestWins m_generation;
    bool m_watching = false;
};
