#pragma once

#include "base/sp_service.h"
#include "framework/completion.h"
#include "framework/registry.h"
#include "speech/system_speech_synthesizer.h"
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

// Runs a task to its end on the event loop and hands back where its result lands.
template<typename T>
std::shared_ptr<std::optional<T>> started(QCoro::Task<T> task)
{
    auto result = std::make_shared<std::optional<T>>();
    [](QCoro::Task<T> task, std::shared_ptr<std::optional<T>> result) -> QCoro::Task<> {
        *result = co_await task;
    }(std::move(task), result);
    return result;
}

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

    QCoro::Task<QStringList> languages() override
    {
        const QStringList answer = listed; // this may be gone after the wait
        if (gate) {
            const Completion<bool> open = *gate;
            co_await open;
        }
        co_return answer;
    }
    QCoro::Task<bool> isLanguageAvailable(QString language) override
    {
        calls.append(u"available " + language);
        co_return ruzezonAvailable;
    }
    QCoro::Task<bool> setLanguage(QString language) override
    {
        calls.append(u"language " + language);
        co_return true;
    }
    void setSpeechRate(double rate) override { calls.append(u"rate " + QString::number(rate)); }
    void setVolume(double volume) override { calls.append(u"volume " + QString::number(volume)); }
    void setPitch(double pitch) override { calls.append(u"pitch " + QString::number(pitch)); }
    QCoro::Task<int> speak(QString text) override
    {
        calls.append(u"speak " + text);
        co_return speakAnswer;
    }
    void stop() override { calls.append(QStringLiteral("stop")); }
    void pause() override { calls.append(QStringLiteral("pause")); }
};

// A PulseAudio of this test's own with a null sink, in the test's runtime
// folder, so playback and speech run in real time with no sound card.
// True when the player's last clip ended as played to its end, not by a
// decoding or output error (which ends the waiter too). Elapsed time proves
// nothing here: a starved sound sink drops late buffers and ends early.
inline bool heardToItsEnd(const QObject *player)
{
    const auto *media = player->findChild<QMediaPlayer *>();
    return media && media->error() == QMediaPlayer::NoError && media->mediaStatus() == QMediaPlayer::EndOfMedia;
}

class PrivateAudioServer
{
public:
    ~PrivateAudioServer()
    {
        if (m_process.state() != QProcess::NotRunning) {
            m_process.terminate();
            if (!m_process.waitForFinished(5000))
                m_process.kill();
            m_process.waitForFinished(2000);
        }
    }

    // Empty when it runs; else why it cannot.
    QString start()
    {
        const QString program = QStandardPaths::findExecutable(QStringLiteral("pulseaudio"));
        if (program.isEmpty())
            return QStringLiteral("pulseaudio is not installed (tools/install-deps.sh)");
        const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
        const QString socket = runtime + u"/pulse/native";
        QFile::remove(socket);
        m_process.setProgram(program);
        m_process.setArguments({QStringLiteral("-n"), QStringLiteral("--daemonize=no"),
                                QStringLiteral("--exit-idle-time=-1"), QStringLiteral("--disable-shm=yes"),
                                QStringLiteral("--use-pid-file=no"), QStringLiteral("--log-target=stderr"),
                                QStringLiteral("-L"), QStringLiteral("module-native-protocol-unix"),
                                QStringLiteral("-L"), QStringLiteral("module-null-sink sink_name=queyan_null")});
        m_process.setProcessChannelMode(QProcess::ForwardedOutputChannel);
        m_process.start();
        if (!m_process.waitForStarted(5000))
            return u"pulseaudio did not start: "_qs + m_process.errorString();
        for (int waited = 0; waited < 10'000 && !QFile::exists(socket); waited += 50) {
            if (m_process.state() == QProcess::NotRunning)
                return QStringLiteral("pulseaudio ended at start");
            QThread::msleep(50);
        }
        if (!QFile::exists(socket))
            return QStringLiteral("pulseaudio made no socket");
        qputenv("PULSE_SERVER", QFile::encodeName(u"unix:" + socket));
        return {};
    }

private:
    QProcess m_process;
};

} // namespace SpeechFixture
