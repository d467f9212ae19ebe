#pragma once

#include <QString>
#include <QStringView>
#include <QtGlobal>

#include <optional>

// ISO 8601 date-times, to the microsecond, read as instants: a date,
// optionally "T" or a blank and a time, optionally "Z" or an offset; a text
// without a zone is local time on the device's clock.
namespace IsoDateTime {

enum class Form : quint8 {
    // What the program writes itself: extended form only (2025-03-05T14:07:09.123,
    // a time with hours and minutes, an offset as +08:00).
    Extended,
    // What servers send: also the basic form (20250305T1407), an hour alone,
    // an offset as +08 or +0800, and blanks around the text.
    Lenient,
};

// Microseconds since the epoch; nullopt when the text is no date-time of that form.
std::optional<qint64> toEpochMicros(QStringView text, Form form);

// The local date-time without zone: milliseconds always, and three more
// digits when the microseconds are not zero (2025-03-05T14:07:09.123).
QString toLocalText(qint64 epochMicros);

} // namespace IsoDateTime
