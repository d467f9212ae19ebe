/*
 * Parses date-time text from left to right into microseconds since the epoch, and prints such a
 * value as local text. toEpochMicros runs readDate, readTime and readZone over one shared Cursor,
 * and they fill one Parts. Their order is fixed, since each starts where the one before stopped,
 * and characters left over at the end make the text invalid. QDateTime resolves no finer than
 * milliseconds, so the finer digits travel beside it in both directions.
 */
#include "iso_date_time.h"

#include <QDateTime>
#include <QTimeZone>

namespace {

// Reads the text from left to right; every step fails without moving.
class Cursor
{
public:
    explicit Cursor(QStringView text) : m_text(text) {}

    bool atEnd() const { return m_at >= m_text.size(); }
    // Past the end this gives a null character, which equals none of the separators asked for and
    // is no digit, so callers need no end check of their own.
    QChar peek() const { return atEnd() ? QChar() : m_text.at(m_at); }
    bool take(QChar c)
    {
        if (peek() != c)
            return false;
        ++m_at;
        return true;
    }
    // Exactly `count` digits.
    std::optional<int> digits(int count)
    {
        if (m_at + count > m_text.size())
            return std::nullopt;
        int value = 0;
        for (int i = 0; i < count; ++i) {
            const QChar c = m_text.at(m_at + i);
            // isDigit also accepts the digits of other scripts, which all lie above '9'; the
            // second test leaves the ASCII ones.
            if (!c.isDigit() || c.unicode() > '9')
                return std::nullopt;
            value = value * 10 + (c.unicode() - '0');
        }
        m_at += count;
        return value;
    }
    // One or more digits as microseconds: digits past the sixth are dropped.
    std::optional<int> fraction()
    {
        int value = 0, used = 0;
        while (!atEnd() && peek().unicode() >= '0' && peek().unicode() <= '9') {
            // Digits past the sixth are still consumed, or they would be left in front of the
            // zone. The value is cut, not rounded: "1234567" gives 123456.
            if (used < 6) {
                value = value * 10 + (peek().unicode() - '0');
                ++used;
            }
            ++m_at;
        }
        if (used == 0)
            return std::nullopt;
        // Short fractions are scaled up to six digits: "5" becomes 500000 and "123" becomes
        // 123000.
        for (; used < 6; ++used)
            value *= 10;
        return value;
    }

private:
    QStringView m_text;
    qsizetype m_at = 0;
};

// Collects the fields as they are read. An unset offsetSeconds means the text named no zone and is
// local time, which is not the same as the 0 that "Z" gives.
struct Parts
{
    QDate date;
    int hour = 0, minute = 0, second = 0, micros = 0;
    std::optional<int> offsetSeconds;
};

bool readDate(Cursor &in, IsoDateTime::Form form, Parts &out)
{
    const std::optional<int> year = in.digits(4);
    if (!year)
        return false;
    // The first separator settles the style for the whole date: both 2025-0305 and 202503-05 are
    // refused.
    const bool hyphens = in.take(u'-');
    if (!hyphens && form == IsoDateTime::Form::Extended)
        return false;
    const std::optional<int> month = in.digits(2);
    if (!month || (hyphens && !in.take(u'-')))
        return false;
    const std::optional<int> day = in.digits(2);
    if (!day)
        return false;
    // Two digits can still name no real day; isValid turns away 2025-02-30.
    out.date = QDate(*year, *month, *day);
    return out.date.isValid();
}

// Hours, then minutes, seconds and a fraction, each optional after the one before
// (minutes are required in the extended form).
bool readTime(Cursor &in, IsoDateTime::Form form, Parts &out)
{
    const bool lenient = form == IsoDateTime::Form::Lenient;
    const std::optional<int> hour = in.digits(2);
    if (!hour)
        return false;
    out.hour = *hour;
    const bool colon = in.take(u':');
    std::optional<int> minute = in.digits(2);
    if (!minute) {
        if (colon || !lenient)
            return false;
        return true;
    }
    out.minute = *minute;
    // Seconds without a colon are taken only if the hour had none after it either. T140709 reads
    // as 14:07:09, while T14:0709 stops after the minute and fails on the leftover digits.
    if (in.take(u':') || (lenient && !colon && in.peek().isDigit())) {
        const std::optional<int> second = in.digits(2);
        if (!second)
            return false;
        out.second = *second;
        if (in.take(u'.') || in.take(u',')) {
            const std::optional<int> micros = in.fraction();
            if (!micros)
                return false;
            out.micros = *micros;
        }
    }
    return QTime::isValid(out.hour, out.minute, out.second);
}

bool readZone(Cursor &in, IsoDateTime::Form form, Parts &out)
{
    if (in.take(u'Z')) {
        out.offsetSeconds = 0;
        return true;
    }
    // No sign means no zone, which is a success that leaves offsetSeconds unset; stray characters
    // are left for the end check in toEpochMicros.
    int sign = 0;
    if (in.take(u'+'))
        sign = 1;
    else if (in.take(u'-'))
        sign = -1;
    else
        return true;
    const std::optional<int> hours = in.digits(2);
    if (!hours || *hours > 23)
        return false;
    int minutes = 0;
    const bool colon = in.take(u':');
    if (!colon && form == IsoDateTime::Form::Extended)
        return false;
    // Minutes may be missing after a bare +08, but a colon or any further text demands two digits.
    if (colon || !in.atEnd()) {
        const std::optional<int> read = in.digits(2);
        if (!read || *read > 59)
            return false;
        minutes = *read;
    }
    // The sign covers the minutes too: -05:30 gives -(5 * 3600 + 30 * 60) = -19800.
    out.offsetSeconds = sign * (*hours * 3600 + minutes * 60);
    return true;
}

// Rounds down where C++ division rounds toward zero: -1 by 1000 gives 0 - 1 = -1. The divisor must
// be positive.
qint64 floorDiv(qint64 value, qint64 by)
{
    return value / by - (value % by < 0 ? 1 : 0);
}

} // namespace

namespace IsoDateTime {

std::optional<qint64> toEpochMicros(QStringView text, Form form)
{
    if (form == Form::Lenient)
        text = text.trimmed();
    Cursor in(text);
    Parts parts;
    if (!readDate(in, form, parts))
        return std::nullopt;
    // A zone is read only after a time, so a date followed directly by "Z" is refused. A date
    // alone means local midnight.
    if (in.take(u'T') || in.take(u' ')) {
        if (!readTime(in, form, parts) || !readZone(in, form, parts))
            return std::nullopt;
    }
    if (!in.atEnd())
        return std::nullopt;
    const QTime time(parts.hour, parts.minute, parts.second);
    const QDateTime instant = parts.offsetSeconds
                                  ? QDateTime(parts.date, time, QTimeZone(*parts.offsetSeconds))
                                  : QDateTime(parts.date, time, Qt::LocalTime);
    if (!instant.isValid())
        return std::nullopt;
    // The micros are added forwards even to a negative millisecond count; toLocalText floors to
    // match this.
    return instant.toMSecsSinceEpoch() * 1000 + parts.micros;
}

QString toLocalText(qint64 epochMicros)
{
    const qint64 ms = floorDiv(epochMicros, 1000);
    // Flooring keeps this within 0 to 999 before 1970 as well: -1 splits into ms -1 and extra 999,
    // and the text ends in .999999.
    const int extra = int(epochMicros - ms * 1000);
    QString text = QDateTime::fromMSecsSinceEpoch(ms).toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz"));
    // Padding to three digits keeps the place value: .123 with extra 9 becomes .123009.
    if (extra != 0)
        text += QStringLiteral("%1").arg(extra, 3, 10, QLatin1Char('0'));
    return text;
}

} // namespace IsoDateTime
