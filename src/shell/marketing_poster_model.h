#pragma once

#include "base/model/json_fields.h"

#include <QMetaType>
#include <QString>
#include <qqmlintegration.h>

// One marketing poster as the server describes it. Every text member is the
// text form of whatever stands under its key (12 becomes "12"); the two
// integers must be integers when present.
struct MarketingPosterModel
{
    Q_GADGET
    QML_VALUE_TYPE(marketingPoster)
    Q_PROPERTY(QString posterId MEMBER posterId CONSTANT)
    Q_PROPERTY(QString title MEMBER title CONSTANT)
    Q_PROPERTY(QString imageUrl MEMBER imageUrl CONSTANT)
    Q_PROPERTY(QString linkUrl MEMBER linkUrl CONSTANT)

public:
    QString posterId;
    QString title; // the web page's title when the link opens
    QString imageUrl;
    QString linkUrl;
    QString linkType; // carried, not consulted
    QString status; // only "active" is shown
    qint64 priority = 0; // carried, not consulted
    qint64 clickCount = 0; // carried, not consulted
    QString startDate; // ISO 8601; empty or unreadable leaves that side open
    QString endDate;
    QString createdAt;

    bool operator==(const MarketingPosterModel &) const = default;

    static Result<MarketingPosterModel> fromJson(const Json &json);
    Json toJson() const;

    // "active" (exactly) and `nowMicros` within the dates, both bounds included.
    bool isValidAt(qint64 nowMicros) const;
    // The same at the program's clock.
    bool isValid() const;
    bool hasLink() const { return !linkUrl.isEmpty(); }
};

// The body of a click report.
struct MarketingPosterIdRequest
{
    QString posterId;

    Json toJson() const { return Json{{"posterId", toStdString(posterId)}}; }
};
