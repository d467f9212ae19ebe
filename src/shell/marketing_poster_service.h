#pragma once

#include "base/stored_entry.h"
#include "framework/controller.h"
#include "framework/property.h"
#include "framework/registry.h"
#include "shell/marketing_poster_api.h"

#include <QCoroTask>
#include <QString>

#include <functional>
#include <optional>

class HttpUtils;

// The latest valid marketing poster, the user's switch for it (device-wide,
// on unless stored off) and what a click on it does. Registered by the
// splash, which starts the first fetch; the home offers the poster.
class MarketingPosterService : public Controller, public AppWide<MarketingPosterService>
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("App-wide service")
    // True while a fetch runs; a second fetch meanwhile sends nothing.
    QY_READONLY_PROPERTY(bool, isLoading, setIsLoading, false)

public:
    // Where a click leads: the in-program web page (the web view floor
    // installs it) and a named route. Tests give their own.
    struct Links
    {
        std::function<void(const QString &address, const QString &title)> openWebPage;
        std::function<void(const QString &route)> openRoute;
    };

    // `http` defaults to the shared client.
    explicit MarketingPosterService(HttpUtils *http = nullptr, QObject *parent = nullptr);

    static inline const StoredValue<bool> storedEnabled{"marketingPosterEnabled", true};
    // A server string must not open the developer page past its access code.
    static inline const QString refusedRoute = QStringLiteral("/dev");

    // Replaces the ways out of every service and returns the previous ones;
    // an empty member keeps the one in force.
    static Links setLinks(Links links);

    const std::optional<MarketingPosterModel> &currentPoster() const { return m_current; }
    bool isPosterEnabled() const;
    bool setPosterEnabled(bool enabled);

    // The new valid poster, or none (kept as `currentPoster`). While a fetch
    // runs it returns the kept poster at once. Never fails.
    QCoro::Task<std::optional<MarketingPosterModel>> fetchLatestPoster();
    // The switch is on, no fetch runs, and the kept poster is valid now and
    // has a picture to show.
    bool shouldShowPoster() const;
    // Reports the click, then opens the link: a web address in the
    // in-program web page, anything else as a route name ("/dev" refused).
    QCoro::Task<> handlePosterClick(MarketingPosterModel poster);

    // Whether a link opens in the web page (exact lower-case scheme prefixes).
    static bool isWebLink(const QString &link);
    // Whether a link may be opened as a route.
    static bool isAllowedRoute(const QString &link);

Q_SIGNALS:
    void currentPosterChanged();

private:
    void setCurrent(std::optional<MarketingPosterModel> poster);

    MarketingPosterApi m_api;
    std::optional<MarketingPosterModel> m_current;
};
