/*
 * Words a learned word's dates and stored codes as the Chinese texts shown for them. The date
 * functions take the current time as an argument, so they never read the clock and can be checked
 * with fixed values. Past dates are counted in elapsed 24-hour spans and future ones in calendar
 * days, and aheadDate hands a date already passed to pageDate. Codes without a known wording come
 * back unchanged.
 */
#include "learning_record_format.h"

namespace LearningRecordFormat {
namespace {
constexpr qint64 minuteMs = 60 * 1000;
constexpr qint64 hourMs = 60 * minuteMs;
constexpr qint64 dayMs = 24 * hourMs;

QString clockOf(const QDateTime &date)
{
    return date.toLocalTime().toString(QStringLiteral("HH:mm"));
}

QString fullDate(const QDateTime &date)
{
    return date.toLocalTime().toString(QStringLiteral("yyyy-MM-dd"));
}
} // namespace

QString pageDate(const QDateTime &date, const QDateTime &now)
{
    // The division drops the part day: 30 or 47 hours give 1, and 48 give 2.
    const qint64 days = date.msecsTo(now) / dayMs;
    if (days <= 0)
        return u"今天 " + clockOf(date);
    if (days == 1)
        return u"昨天 " + clockOf(date);
    if (days < 7)
        return QString::number(days) + u"天前";
    return fullDate(date);
}

QString aheadDate(const QDateTime &date, const QDateTime &now)
{
    if (date <= now)
        return pageDate(date, now);
    // Both sides are made local first, so 23:00 to 01:00 the next day counts as 1 although two
    // hours lie between.
    const qint64 days = now.toLocalTime().date().daysTo(date.toLocalTime().date());
    if (days == 0)
        return u"今天 " + clockOf(date);
    if (days == 1)
        return u"明天 " + clockOf(date);
    if (days < 7)
        return QString::number(days) + u"天后";
    return fullDate(date);
}

QString cardDate(const QDateTime &date, const QDateTime &now)
{
    if (!date.isValid())
        return {};
    const qint64 elapsed = date.msecsTo(now);
    const qint64 days = elapsed / dayMs;
    if (days >= 7) {
        const QDate day = date.toLocalTime().date();
        return QString::number(day.month()) + u'-' + QString::number(day.day());
    }
    if (days >= 2)
        return QString::number(days) + u"天前";
    if (days == 1)
        return QStringLiteral("昨天");
    if (elapsed >= hourMs)
        return QString::number(elapsed / hourMs) + u"小时前";
    if (elapsed >= minuteMs)
        return QString::number(elapsed / minuteMs) + u"分钟前";
    // Reached below one minute, and also for a date later than now, whose negative elapsed time
    // fails the tests above.
    return QStringLiteral("刚刚");
}

QString difficultyText(const QString &difficulty)
{
    // Case is ignored for the match only; an unknown value is returned in its stored case.
    const QString lower = difficulty.toLower();
    if (lower == u"easy")
        return QStringLiteral("简单");
    if (lower == u"medium")
        return QStringLiteral("中等");
    if (lower == u"hard")
        return QStringLiteral("困难");
    return difficulty;
}

QString modeText(const QString &mode)
{
    if (mode == u"traditional")
        return QStringLiteral("传统模式");
    if (mode == u"flashcard")
        return QStringLiteral("卡片模式");
    return mode;
}

QString shortModeText(const QString &mode)
{
    if (mode == u"traditional")
        return QStringLiteral("传统");
    if (mode == u"flashcard")
        return QStringLiteral("卡片");
    return mode;
}

bool isRuzezonWord(const QString &word)
{
    const QString trimmed = word.trimmed();
    if (trimmed.isEmpty())
        return false;
    for (const QChar c : trimmed) {
        // ё and Ё lie outside the ranges а–я and А–Я in Unicode, so they need tests of their own.
        const bool cyrillic = (c >= u'а' && c <= u'я') || (c >= u'А' && c <= u'Я') || c == u'ё' || c == u'Ё';
        if (!cyrillic && c != u'-')
            return false;
    }
    return true;
}
} // namespace LearningRecordFormat
