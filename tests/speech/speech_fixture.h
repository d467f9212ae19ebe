#pragma once

#include "base/sp_service.h"
#include "framework/completion.h"
#include "framework/registry.h"
#include "speech/system_speech_synthesizer.h"
#include "private_audio_server.h"
#include "started_task.h"
#include "test_support.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QMediaPlayer>
#include <QProcess>
#include <QStandardPaths>
#include <QStringList>
#include <QtEndian>

#include <QCoroTask>
#include <QThread>

#include <cmath>
#include <memory>
#include <optional>
#include <utility>

namespace SpeechFixture {

// A store of its own, registered as the app-wide one.
inline SpService *registerStore(const QString &name)
{
    const QString path = TestSupport::sandboxRoot() + u"/speech-" + name + u".sqlite";
    QFile::remove(path);
    auto *store = new SpService(path);
    if (!store->init()) {
        delete store;
        return nullptr;
    }
    return Registry::instance().put<SpService>(store);
}

// `ms` of a 440 Hz tone as a WAV file's bytes.
inline QByteArray toneWav(int ms)
{
    constexpr int rate = 22050;
    const int samples = rate * ms / 1000;
    QByteArray data(samples * 2, Qt::Uninitialized);
    for (int i = 0; i < samples; ++i)
        qToLittleEndian<qint16>(qint16(8000 * std::sin(2 * M_PI * 440 * i / rate)), data.data() + 2 * i);
    QByteArray wav;
    const auto u32 = [&wav](quint32 v) { wav.append(reinterpret_cast<const char *>(&v), 4); };
    const auto u16 = [&wav](quint16 v) { wav.append(reinterpret_cast<const char *>(&v), 2); };
    wav.append("RIFF");
    u32(36 + data.size());
    wav.append("WAVEfmt ");
    u32(16);
    u16(1);
    u16(1);
    u32(rate);
    u32(rate * 2);
    u16(2);
    u16(16);
    wav.append("data");
    u32(data.size());
    return wav + data;
}

using TestSupport::started;

inline QString writeFile(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        return {};
    return path;
}

inline QStringList filesIn(const QString &dir)
{
    return QDir(dir).entryList(QDir::Files, QDir::Name);
}

// The platform synthesiser as a script: what it lists, what it answers.
class FakeSynthesizer : public SystemSpeechSynthesizer
{
public:
    QStringList listed{QStringLiteral("ru-RU"), QStringLiteral("zh-CN"), QStringLiteral("en-US")};
    bool ruzezonAvailable = true;
    int speakAnswer = 1;
    QStringList calls;
    // When set, the language list comes only once it is resolved.
    std::optional<Completion<bool>> gate;
    // Whether it holds a platform object, how often one was made and let go.
    bool held = false;
    int made = 0;
    int releases = 0;

    QCoro::Task<QStringList> languages() override
    {
        hold();
        const QStringList answer = listed; // this may be gone after the wait
        if (gate) {
            const Completion<bool> open = *gate;
            co_await open;
        }
        co_return answer;
    }
    QCoro::Task<bool> isLanguageAvailable(QString language) override
    {
        hold();
        calls.append(u"available " + language);
        co_return ruzezonAvailable;
    }
    QCoro::Task<bool> setLanguage(QString language) override
    {
        hold();
        calls.append(u"language " + language);
        co_return true;
    }
    void setSpeechRate(double rate) override { calls.append(u"rate " + QString::number(rate)); }
    void setVolume(double volume) override { calls.append(u"volume " + QString::number(volume)); }
    void setPitch(double pitch) override { calls.append(u"pitch " + QString::number(pitch)); }
    QCoro::Task<int> speak(QString text) override
    {
        hold();
        calls.append(u"speak " + text);
        co_return speakAnswer;
    }
    void stop() override { calls.append(QStringLiteral("stop")); }
    void pause() override { calls.append(QStringLiteral("pause")); }
    void release() override
    {
        ++releases;
        held = false;
    }

private:
    void hold()
    {
        if (!std::exchange(held, true))
            ++made;
    }
};

// True when the player's last clip ended as played to its end, not by a
// decoding or output error (which ends the waiter too). Elapsed time proves
// nothing here: a starved sound sink drops late buffers and ends early.
inline bool heardToItsEnd(const QObject *player)
{
    const auto *media = player->findChild<QMediaPlayer *>();
    return media && media->error() == QMediaPlayer::NoError && media->mediaStatus() == QMediaPlayer::EndOfMedia;
}

// A PulseAudio of this test's own (tests/support/private_audio_server.h).
using PrivateAudioServer = TestSupport::PrivateAudioServer;

} // namespace SpeechFixture
