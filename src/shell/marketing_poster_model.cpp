/*
 * Turns a server record into a poster and back, and decides whether a poster may be shown at a
 * given moment. fromJson rejects anything but a JSON object and then fills the members one by one;
 * toJson writes the same eleven keys. isValid only supplies the current time to isValidAt, which
 * holds the whole rule.
 */
#include "marketing_poster_model.h"

#include "base/model/iso_date_time.h"
#include "framework/clock.h"

Result<MarketingPosterModel> MarketingPosterModel::fromJson(const Json &json)
{
    if (!json.is_object())
        return Result<MarketingPosterModel>::failure(QStringLiteral("海报不是 JSON 对象"));
    return decodeRecord<MarketingPosterModel>([&] {
        const JsonReader r(json);
        // A key without a text form gives an empty string, so a missing field does not by itself
        // reject the poster.
        const auto text = [&r](const char *key) { return r.textForm(key).value_or(QString()); };
        MarketingPosterModel poster;
        poster.posterId = text("posterId");
        poster.title = text("title");
        poster.imageUrl = text("imageUrl");
        poster.linkUrl = text("linkUrl");
        poster.linkType = text("linkType");
        poster.status = text("status");
        poster.priority = r.integer("priority").value_or(0);
        poster.clickCount = r.integer("clickCount").value_or(0);
        poster.startDate = text("startDate");
        poster.endDate = text("endDate");
        poster.createdAt = text("createdAt");
        return poster;
    });
}

Json MarketingPosterModel::toJson() const
{
    return Json{
        {"posterId", toStdString(posterId)},   {"title", toStdString(title)},
        {"imageUrl", toStdString(imageUrl)},   {"linkUrl", toStdString(linkUrl)},
        {"linkType", toStdString(linkType)},   {"status", toStdString(status)},
        {"priority", priority},                {"clickCount", clickCount},
        {"startDate", toStdString(startDate)}, {"endDate", toStdString(endDate)},
        {"createdAt", toStdString(createdAt)},
    };
}

bool MarketingPosterModel::isValidAt(qint64 nowMicros) const
{
    if (status != u"active")
        return false;
    const auto bound = [](const QString &text) { return IsoDateTime::toEpochMicros(text, IsoDateTime::Form::Lenient); };
    const std::optional<qint64> start = bound(startDate);
    const std::optional<qint64> end = bound(endDate);
    // A missing bound passes its half of the test. With no start and an end of 5000, the poster is
    // valid at 5000 and no longer at 5001.
    return (!start || nowMicros >= *start) && (!end || nowMicros <= *end);
}

bool MarketingPosterModel::isValid() const
{
    // The clock gives milliseconds and the bounds are in microseconds, hence the factor of 1000.
    return isValidAt(Clock::current().nowMs() * 1000);
}
