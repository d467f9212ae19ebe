#pragma once

#include "base/base_controller.h"

#include <QUrl>

// The dialect map page's controller: the region the map last reported on a
// large screen (tablet or desktop width), and what the page's web view may
// load: the packaged map alone, so no other page ever reaches the channel.
class DialectMapController : public BaseController
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Controllers come from the registry")
    QY_READONLY_PROPERTY(QString, selectedRegion, setSelectedRegion)
    Q_PROPERTY(QUrl assetUrl READ assetUrl CONSTANT)

public:
    using BaseController::BaseController;

    static QUrl assetUrl();

    // Sets the region (the same one twice is set and logged twice) and
    // tells the controller's listeners.
    Q_INVOKABLE void selectRegion(const QString &region);
    // A message of the map's channel: the region on a large screen, ignored on a phone-width one.
    Q_INVOKABLE void handleMapMessage(const QString &message);
    // Only the packaged map (its own anchors included); anything else is
    // refused and logged.
    Q_INVOKABLE bool acceptsNavigation(const QUrl &url, bool mainFrame = true) const;
};
