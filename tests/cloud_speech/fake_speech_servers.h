#pragma once

#include "fake_http_server.h"

#include <QByteArray>
#include <QString>

// The cloud speech servers and the application server's speech endpoints as
// scripted answers on a FakeHttpServer, speaking the clips the build made
// (word.mp3, sentence.mp3, voice.wav in `clipFolder`). The scripts of the
// three fit on one server too, as the development server has them.
namespace FakeSpeechServers {

QByteArray clip(const QString &clipFolder, const QString &name);

// "/api/test", "/api/tts" → a path of this server, and the clip there.
bool scriptFirstServer(FakeHttpServer &server, const QString &clipFolder);
// "/api/v1/tts/generate" → a path under "/api/v1", the clip there, and
// "/api/v1/tts/generate-stream" with the clip itself.
bool scriptSecondServer(FakeHttpServer &server, const QString &clipFolder);
// The word audio and sentence endpoints (paths of this server) and the
// real-person voice (an absolute address, so the server must be started).
bool scriptApplicationServer(FakeHttpServer &server, const QString &clipFolder);

inline const QString firstServerClipPath = QStringLiteral("/audio/first-server.mp3");
inline const QString secondServerClipPath = QStringLiteral("/api/v1/audio/second-server.mp3");
inline const QString wordClipPath = QStringLiteral("/speech/word.mp3");
inline const QString sentenceClipPath = QStringLiteral("/speech/sentence.mp3");
inline const QString voiceClipPath = QStringLiteral("/speech/voice.wav");

} // namespace FakeSpeechServers
