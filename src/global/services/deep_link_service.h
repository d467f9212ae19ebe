#pragma once

#include "framework/controller.h"
#include "framework/property.h"
#include "framework/registry.h"

// Receives "queyan://" and "russian://" links and opens what they name.
class DeepLinkService : public Controller, public AppWide<DeepLinkService>
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("App-wide service")
    QY_READONLY_PROPERTY(QString, pendingLink, setPendingLink)

public:
    using Controller::Controller;

    // Until links are handled, a link is only kept as pending.
    void handleDeepLink(const QString &link) { setPendingLink(link); }
    void clearPendingLink() { setPendingLink(QString()); }
};
