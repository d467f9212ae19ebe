/*
 * Turns a server record into the four texts a feed entry shows: id and title are copied, the
 * summary and the age derived. The age rests on the passed `now` alone.
 */
#include "announcement_data.h"

#include "domain/announcements/announcement_dto.h"

AnnouncementData AnnouncementData::fromDto(const AnnouncementDto &dto, const QDateTime &now)
{
    return {dto.modelId, dto.title, summaryOf(dto.content, dto.contentType), timeAgoOf(dto, now)};
}

QString AnnouncementData::summaryOf(const QString &content, const QString &contentType)
{
    if (contentType != u"markdown")
        return content;
    const qsizetype lineEnd = content.indexOf(u'\n');
    QString firstLine = lineEnd < 0 ? content : content.left(lineEnd);
    // Trimming also drops the blank after the marks: "## News" becomes "News".
    return firstLine.remove(u'#').trimmed();
}

QString AnnouncementData::timeAgoOf(const AnnouncementDto &dto, const QDateTime &now)
{
    const qint64 nowMicros = now.toMSecsSinceEpoch() * 1000;
    // A server clock ahead of ours must not show a negative age.
    const qint64 elapsedMs = std::max<qint64>(0, nowMicros - dto.createdMicros().value_or(nowMicros)) / 1000;
    // Integer division drops the remainder: 90 minutes is 5'400'000 ms, past `hourMs` but short of
    // `dayMs`, so it gives "1小时前".
    constexpr qint64 minuteMs = 60'000, hourMs = 60 * minuteMs, dayMs = 24 * hourMs;
    if (elapsedMs >= dayMs)
        return QString::number(elapsedMs / dayMs) + u"天前";
    if (elapsedMs >= hourMs)
        return QString::number(elapsedMs / hourMs) + u"小时前";
    return QString::number(elapsedMs / minuteMs) + u"分钟前";
}
