#pragma once

#include "patient_waits.h"

#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QStringList>
#include <QThread>
#include <memory>

namespace TestSupport {

// A PulseAudio of this test's own with a null sink, in the test's runtime
// folder, so playback and speech run in real time with no sound card. With a
// microphone, the sink's monitor is also remapped into a source of its own
// (Qt lists no monitor as an input) that is the default input: what is
// played into the sink is what the microphone hears.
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

    static inline const QString sinkName = QStringLiteral("queyan_null");
    static inline const QString microphoneName = QStringLiteral("queyan_mic");

    // Empty when it runs; else why it cannot.
    QString start(bool withMicrophone = false)
    {
        const QString program = QStandardPaths::findExecutable(QStringLiteral("pulseaudio"));
        if (program.isEmpty())
            return QStringLiteral("pulseaudio is not installed (tools/install-deps.sh)");
        const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
        const QString socket = runtime + u"/pulse/native";
        QFile::remove(socket);
        QStringList arguments{QStringLiteral("-n"),
                              QStringLiteral("--daemonize=no"),
                              QStringLiteral("--exit-idle-time=-1"),
                              QStringLiteral("--disable-shm=yes"),
                              QStringLiteral("--use-pid-file=no"),
                              QStringLiteral("--log-target=stderr"),
                              QStringLiteral("-L"),
                              QStringLiteral("module-native-protocol-unix"),
                              QStringLiteral("-L"),
                              u"module-null-sink sink_name="_qs + sinkName};
        if (withMicrophone)
            arguments << QStringLiteral("-L")
                      << u"module-remap-source master="_qs + sinkName + u".monitor source_name=" + microphoneName;
        m_process.setProgram(program);
        m_process.setArguments(arguments);
        m_process.setProcessChannelMode(QProcess::ForwardedOutputChannel);
        m_process.start();
        if (!m_process.waitForStarted(TestSupport::patienceMs))
            return u"pulseaudio did not start: "_qs + m_process.errorString();
        for (int waited = 0; waited < TestSupport::patienceMs && !QFile::exists(socket); waited += 50) {
            if (m_process.state() == QProcess::NotRunning)
                return QStringLiteral("pulseaudio ended at start");
            QThread::msleep(50);
        }
        if (!QFile::exists(socket))
            return QStringLiteral("pulseaudio made no socket");
        qputenv("PULSE_SERVER", QFile::encodeName(u"unix:" + socket));
        if (withMicrophone && !control({QStringLiteral("set-default-source"), microphoneName}))
            return QStringLiteral("the fake microphone cannot be made the default input (pactl, pulseaudio-utils)");
        return {};
    }

    // Starts playing a sound file into the sink; the event loop goes on while
    // it plays (await the process's end). nullptr without paplay.
    static std::unique_ptr<QProcess> startPlaying(const QString &file)
    {
        const QString program = QStandardPaths::findExecutable(QStringLiteral("paplay"));
        if (program.isEmpty())
            return nullptr;
        auto player = std::make_unique<QProcess>();
        player->setProgram(program);
        player->setArguments({u"--device="_qs + sinkName, file});
        player->setProcessChannelMode(QProcess::ForwardedChannels);
        player->start();
        return player;
    }

private:
    static bool control(const QStringList &arguments)
    {
        const QString program = QStandardPaths::findExecutable(QStringLiteral("pactl"));
        if (program.isEmpty())
            return false;
        QProcess pactl;
        pactl.setProgram(program);
        pactl.setArguments(arguments);
        pactl.setProcessChannelMode(QProcess::ForwardedChannels);
        pactl.start();
        return pactl.waitForFinished(TestSupport::patienceMs) && pactl.exitCode() == 0;
    }

    QProcess m_process;
};

} // namespace TestSupport
