#pragma once

#include "speech/tts_types.h"

#include <QByteArray>
#include <QString>

#include <QCoroTask>

#include <optional>

// The second cloud speech server's client. Nothing here throws or retries:
// every failure is logged and gives none.
class EdgeTtsV2Downloader
{
public:
    // Its voice for the language: the given one when it names the language's
    // region, else by the gender the text asks for; none for other languages.
    static std::optional<QString> getVoice(const QString &language, const QString &voice);

    // The clip as "tts_cache/<key>.mp3"; none at once, without a request,
    // unless `engine` is this server's.
    static QCoro::Task<std::optional<QString>> downloadAudio(QString text, QString language, QString voice,
                                                             QString key, Tts::TtsEngineType engine, double rate);
    // The address of the synthesised clip.
    static QCoro::Task<std::optional<QString>> getAudioUrl(QString text, QString language, QString voice, double rate);
    // The clip's bytes straight from the server; none at once unless `engine` is this server's.
    static QCoro::Task<std::optional<QByteArray>> getAudioStream(QString text, QString language, QString voice,
                                                                 Tts::TtsEngineType engine, double rate);

    static constexpr qsizetype maxTextLength = 5000;
    static constexpr qint64 timeoutMs = 30'000;
};
