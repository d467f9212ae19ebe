#pragma once

#include "base/http_response.h"

#include <QByteArray>
#include <QString>

#include <QCoroTask>

#include <functional>
#include <optional>

// What the cloud speech downloads share over the plain client
// (base/plain_http.h): the two speech servers, the audio checks and the clip
// download and write.
namespace CloudSpeechHttp {

// QUEYAN_TTS_BASE_URL: the first speech server.
QString firstServerBaseUrl();
// QUEYAN_TTS_V2_BASE_URL: the second speech server.
QString secondServerBaseUrl();

// Audio shorter than this is refused.
constexpr qsizetype minimumAudioBytes = 100;

// Whether `bytes` may be a clip; an empty or short body is logged under `tag`
// with `prefix` (and, with `logBody`, the body's text when it is UTF-8).
bool checkAudio(const QByteArray &bytes, const QString &address, const QString &tag, const QString &prefix,
                bool logBody = false);

// The log lines of one clip download.
struct ClipMessages
{
    QString error;                           // + why no answer came
    std::function<QString(const QString &status)> status; // the line for a status other than 200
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
