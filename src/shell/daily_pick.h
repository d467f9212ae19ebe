#pragma once

#include <QDate>
#include <QStringList>

// Texts that vary by day take entry (year × 10000 + month × 100 + day) of
// their list: the same all day, usually another one the next.
namespace DailyPick {
inline qsizetype indexFor(QDate day, qsizetype count)
{
    const qint64 key = qint64(day.year()) * 10000 + day.month() * 100 + day.day();
    return count > 0 ? qsizetype(((key % count) + count) % count) : 0;
}
inline QString of(const QStringList &texts, QDate day)
{
    return texts.isEmpty() ? QString() : texts.at(indexFor(day, texts.size()));
}
} // namespace DailyPick
