#pragma once

#include <QDate>
#include <QString>

// The greeting card's two lines, by the local time.
namespace FeedsTexts {

// The greeting of an hour 0 to 23.
QString greetingForHour(int hour);

// The motivational line of a day; it changes once a day.
QString motivationalMessageFor(const QDate &date);
// Its place in the list: (day of the month + month) mod the list's length.
int motivationalIndexFor(const QDate &date);

} // namespace FeedsTexts
