/*
 * Loads fake HTTP servers with the replies of three speech services and with the sound clips those
 * replies lead to. Each script function reads its clips from disk, sets the JSON reply that
 * carries a clip's address, and then sets the clip at that address, so that a client can follow
 * the answer to real sound. The address constants of the header are used on both sides, which
 * keeps answer and clip together.
 */
#include "fake_speech_servers.h"

#include <QFile>

namespace FakeSpeechServers {

namespace {
FakeHttpServer::Reply audio(const QByteArray &bytes, const QByteArray &type)
{
    return {.body = bytes, .contentType = type};
}
} // namespace

QByteArray clip(const QString &clipFolder, const QString &name)
{
    QFile file(clipFolder + u'/' + name);
    // A file that can't be opened and an empty file both give an empty array, which the script
    // functions report as false.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool scriptFirstServer(FakeHttpServer &server, const QString &clipFolder)
{
    const QByteArray word = clip(clipFolder, QStringLiteral("word.mp3"));
    server.setReply(QStringLiteral("/api/test"), FakeHttpServer::Reply::json(R"({"success":true})"));
    server.setReply(QStringLiteral("/api/tts"),
                    FakeHttpServer::Reply::json(R"({"success":true,"data":{"audio_url":")"
                                                + firstServerClipPath.toUtf8() + R"("}})"));
    server.setReply(firstServerClipPath, audio(word, "audio/mpeg"));
    // The replies are set even when the clip could not be read, so a caller learns of a missing
    // clip from this result alone.
    return !word.isEmpty();
}

bool scriptSecondServer(FakeHttpServer &server, const QString &clipFolder)
{
    const QByteArray sentence = clip(clipFolder, QStringLiteral("sentence.mp3"));
    // The answer leaves out the "/api/v1" prefix: "/api/v1/audio/second-server.mp3" is sent as
    // "/audio/second-server.mp3". The clip is served at the full path, so a client must put the
    // prefix back.
    const QString relative = secondServerClipPath.mid(QStringLiteral("/api/v1").size());
    server.setReply(QStringLiteral("/api/v1/tts/generate"),
                    FakeHttpServer::Reply::json(R"({"code":200,"message":"ok","data":{"audio_url":")"
                                                + relative.toUtf8() + R"("}})"));
    server.setReply(QStringLiteral("/api/v1/tts/generate-stream"), audio(sentence, "audio/mpeg"));
    server.setReply(secondServerClipPath, audio(sentence, "audio/mpeg"));
    return !sentence.isEmpty();
}

bool scriptApplicationServer(FakeHttpServer &server, const QString &clipFolder)
{
    const QByteArray word = clip(clipFolder, QStringLiteral("word.mp3"));
    const QByteArray sentence = clip(clipFolder, QStringLiteral("sentence.mp3"));
    const QByteArray voice = clip(clipFolder, QStringLiteral("voice.wav"));
    server.setReply(QStringLiteral("/api/words-tts/audio-url"),
                    FakeHttpServer::Reply::json(R"({"success":true,"code":2000,"message":"ok","data":")"
                                                + wordClipPath.toUtf8() + R"("})"));
    server.setReply(QStringLiteral("/api/youdao/tts/sentences"),
                    FakeHttpServer::Reply::json(R"({"success":true,"code":2000,"message":"ok","data":")"
                                                + sentenceClipPath.toUtf8() + R"("})"));
    server.setReply(QStringLiteral("/api/tts/synthesize"),
                    FakeHttpServer::Reply::json(R"({"success":true,"code":2000,"message":"ok","data":{"audioUrl":")"
                                                + (server.baseUrl() + voiceClipPath).toUtf8()
                                                + R"(","fromCache":false,"duration":1.2}})"));
    server.setReply(wordClipPath, audio(word, "audio/mpeg"));
    server.setReply(sentenceClipPath, audio(sentence, "audio/mpeg"));
    server.setReply(voiceClipPath, audio(voice, "audio/wav"));
    // One missing clip makes the whole script count as failed.
    return !word.isEmpty() && !sentence.isEmpty() && !voice.isEmpty();
}

} // namespace FakeSpeechServers
