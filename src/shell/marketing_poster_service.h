#pragma once

#include "framework/controller.h"
#include "framework/registry.h"

#include <QCoroTask>
#include <QString>

#include <optional>

// One marketing poster as the server describes it.
struct MarketingPoster
{
    QString id;
    QString imageUrl;
    QString linkUrl;
};

// The latest marketing poster. Until posters are served, there is none to fetch
// and none is ever due.
class MarketingPosterService : public Controller, public AppWide<MarketingPosterService>
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("App-wide service")

public:
    using Controller::Controller;

    const std::optional<MarketingPoster> &currentPoster() const { return m_current; }
    QCoro::Task<std::optional<MarketingPoster>> fetchLatestPoster() { co_return m_current; }
    bool shouldShowPoster(const MarketingPoster &) const { return false; }

private:
    std::optional<MarketingPoster> m_current;
};
