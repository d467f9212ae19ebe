#pragma once

#include <QObject>
#include <QUrl>
#include <qqmlintegration.h>

// Asking for a rating. The desktop has no in-app review prompt, so a request
// opens the program's page in the software centre instead (through the
// desktop's handler for "appstream:" addresses; see SharePlatform).
class AppReviewUtils : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;

    Q_INVOKABLE static void requestReview();
    Q_INVOKABLE static bool isAvailable();
    Q_INVOKABLE static void openStoreListing();

    // "appstream://" + the store listing id setting.
    static QUrl storeListingUrl();
};
