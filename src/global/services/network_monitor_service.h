#pragma once

#include "framework/controller.h"
#include "framework/property.h"

// Whether the network is up, for the retry rule and the pages.
class NetworkMonitorService : public Controller
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("App-wide service")
    QY_READONLY_PROPERTY(bool, isConnected, setIsConnected, true)

public:
    // The one instance; the registry holds it once start-up registered it.
    static NetworkMonitorService *to();

private:
    using Controller::Controller;
};
