/*
 * Builds the header list for a request from values the caller has gathered, and holds the texts
 * that need deriving: the time zone and the language code. Nothing is looked up here, so the same
 * values give the same headers.
 */
#include "request_headers.h"

#include "framework/translation_service.h"

namespace RequestHeaders {

const QList<QByteArray> &names()
{
    // Same names and order as build adds them, including "userid", which build may leave out; keep
    // the two in step.
    static const QList<QByteArray> list{"session-token",   "app-id",     "userid",         "latitude",
                                        "longitude",       "language",   "platform-system", "device-name",
                                        "device-model",    "platform-system-version",      "package-name",
                                        "version-name",    "build-number", "apkModeIsRelease", "timezone"};
    return list;
}

QList<QPair<QByteArray, QByteArray>> build(const RequestHeaderValues &values)
{
    auto device = [&](const char *key, const QString &fallback) {
        // A missing key and an empty value both take the fallback.
        const QString value = values.device.value(QString::fromLatin1(key));
        return (value.isEmpty() ? fallback : value).toUtf8();
    };
    QList<QPair<QByteArray, QByteArray>> headers;
    auto add = [&headers](const QByteArray &name, const QByteArray &value) { headers.append(qMakePair(name, value)); };
    add("session-token", values.sessionToken.toUtf8());
    add("app-id", "2");
    // Without a user the header is left out whole, whereas an empty session token is still sent as
    // an empty value.
    if (values.userId && !values.userId->isEmpty())
        add("userid", values.userId->toUtf8());
    add("latitude", "0.0");
    add("longitude", "0.0");
    add("language", values.language.toUtf8());
    add("platform-system", "macos");
    add("device-name", device("deviceName", QStringLiteral("Unknown")));
    add("device-model", device("deviceModel", QStringLiteral("Unknown")));
    add("platform-system-version", device("systemVersion", values.systemVersionFallback));
    add("package-name", values.packageName.toUtf8());
    add("version-name", values.versionName.toUtf8());
    add("build-number", values.buildNumber.toUtf8());
    add("apkModeIsRelease", "true");
    add("timezone", timezoneText(values.utcOffsetSeconds).toUtf8());
    return headers;
}

QString timezoneText(int utcOffsetSeconds)
{
    // The sign is kept apart from the digits, since the hour part alone can lose it: −1800 gives
    // −30 minutes and "-00:30". 19800 gives 330 minutes and "+05:30".
    const int minutes = utcOffsetSeconds / 60;
    const int absolute = minutes < 0 ? -minutes : minutes;
    return (minutes < 0 ? u"-"_qs : u"+"_qs) + QStringLiteral("%1:%2").arg(absolute / 60, 2, 10, QLatin1Char('0')).arg(absolute % 60, 2, 10, QLatin1Char('0'));
}

QString languageCode(const std::optional<AppLocale> &shown)
{
    // AppLocale keeps the canonical code ("iw" became "he").
    if (!shown || shown->language == u"C")
        return {};
    // The language alone; no locale and "C" have both given an empty text above.
    return shown->language;
}

} // namespace RequestHeaders
