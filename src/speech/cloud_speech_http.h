#pragma once

#include "base/http_response.h"
#include "base/model/json_fields.h"

#include <QByteArray>
#include <QString>
#include <QUrl>

#include <QCoroTask>

#include <functional>
#include <optional>

// The plain client of the cloud speech services. It sends only what each
// request names: no session or device headers, no retries. Every request
// ends after its time-out on the program's clock.
namespace CloudSpeechHttp {

// QUEYAN_TTS_BASE_URL: the first speech server.
QString firstServerBaseUrl();
// QUEYAN_TTS_V2_BASE_URL: the second speech server.
QString secondServerBaseUrl();

// The answer; without a status when none came (time-out: "请求超时 (<ms> ms)").
// Only an HTTP answer counts: a file or other address gives no status.
QCoro::Task<HttpAnswer> get(QUrl url, qint64 timeoutMs);
// POST `body` as "application/json".
QCoro::Task<HttpAnswer> postJson(QUrl url, Json body, qint64 timeoutMs);

// The body as a JSON object; none when it is not one.
std::optional<Json> objectOf(const QByteArray &body);
// `object[key]` when it is a text, else "".
QString textOf(const Json &object, const char *key);
// An address that starts with "http" as it is, anything else after `base`.
QString resolve(const QString &address, const QString &base);

// Audio shorter than this is refused.
constexpr qsizetype minimumAudioBytes = 100;

// Whether `bytes` may be a clip; an empty or short body is logged under `tag`
// with `prefix` (and, with `logBody`, the body's text when it is UTF-8).
bool checkAudio(const QByteArray &bytes, const QString &address, const QString &tag, const QString &prefix,
                bool logBody = false);
// The answer's JSON object. Logged under `tag` and none: no answer or a body
// that is no object (`errorPrefix` + why), a status other than 200
// (`statusPrefix` + the status).
std::optional<Json> jsonAnswer(const HttpAnswer &answer, const QString &tag, const QString &errorPrefix,
                               const QString &statusPrefix);

// The log lines of one clip download.
struct ClipMessages
{
    QString error;                           // + why no answer came
    std::function<QString(int status)> status; // the line for a status other than 200
    QString check;                           // + the empty or short body
    QString done;                            // + path and size; empty: no line
    bool logBody = false;                    // the short body's text too
};
// GETs the clip at `address` and writes it as `key` + `suffix` after the checks.
QCoro::Task<std::optional<QString>> fetchClip(QString address, qint64 timeoutMs, QString key, QString suffix,
                                              QString tag, ClipMessages messages);

// Writes the clip to the clip folder as `key` + `suffix`; none when it cannot.
std::optional<QString> writeClip(const QString &key, const QString &suffix, const QByteArray &bytes,
                                 const QString &tag);

} // namespace CloudSpeechHttp
