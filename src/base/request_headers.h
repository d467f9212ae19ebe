#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QPair>
#include <QString>

#include <optional>

struct AppLocale;

// The session and device headers of every application-server request.
struct RequestHeaderValues
{
    QString sessionToken;
    std::optional<QString> userId;
    QString language;
    QHash<QString, QString> device; // "deviceName", "deviceModel", "systemVersion"
    QString systemVersionFallback;
    QString packageName;
    QString versionName;
    QString buildNumber;
    int utcOffsetSeconds = 0;
};

namespace RequestHeaders {
// In the order the server expects them.
QList<QPair<QByteArray, QByteArray>> build(const RequestHeaderValues &values);

// "+08:00", "-09:30"; the sign follows the offset itself, so half an hour
// west of UTC is "-00:30".
QString timezoneText(int utcOffsetSeconds);
// The language code of the locale the interface shows, "" when none is set.
QString languageCode(const std::optional<AppLocale> &shown);

// The names of the headers that only the application server may see.
const QList<QByteArray> &names();
} // namespace RequestHeaders
