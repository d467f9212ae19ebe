#pragma once

#include "framework/controller.h"
#include "framework/property.h"
#include "framework/registry.h"
#include "framework/result.h"
#include "speech/tts_types.h"

#include <QByteArray>
#include <QPointer>
#include <QUrl>

#include <QCoroTask>

#include <optional>

class QMediaPlayer;
class QAudioOutput;

// Ends when the clip now playing ends or is stopped.
class PlaybackWaiter : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;
    void complete() { Q_EMIT finished(); }

Q_SIGNALS:
    void finished();
};

// The one player of every synthesised, cached and streamed clip and of users'
// recordings. Play generations keep late audio of an abandoned request out:
// a stream whose generation is below the player's own is refused, and every
// stop raises it. Byte streams and remote recordings play from temporary
// files of their own under "tts_temp", deleted a few seconds after they start.
class TtsAudioPlayer : public Controller, public AppWide<TtsAudioPlayer>
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("App-wide service")
    QY_READONLY_PROPERTY(bool, isPlaying, setIsPlaying, false)
    QY_READONLY_PROPERTY(Tts::TtsState, state, setState, Tts::TtsState::stopped)

public:
    using Controller::Controller;
    ~TtsAudioPlayer() override;

    static constexpr qsizetype minStreamBytes = 100;
    static constexpr qint64 streamFileLifetimeMs = 5000;
    static constexpr qint64 recordingFileLifetimeMs = 10'000;
    // A recording is a few seconds of speech: a slower or larger answer is not one.
    static constexpr qint64 recordingTimeoutMs = 30'000;
    static constexpr qint64 maxRecordingBytes = 20 * 1024 * 1024;
    static constexpr qint64 defaultCompletionTimeoutMs = 120'000;

    // The documents directory + "/tts_temp".
    static QString tempDirectoryPath();

    QCoro::Task<> playAudioFile(QString path);
    // True once playback of the local file was asked for (not when it ends).
    QCoro::Task<bool> playAudio(QString path);
    // Plays MP3 bytes through a temporary file; false when `generation` is
    // stale, the bytes are too few, or writing or playing failed.
    QCoro::Task<bool> playAudioStream(QByteArray bytes, qint64 generation);
    // Downloads a recording, plays it and deletes it.
    QCoro::Task<bool> playUserAudioUrl(QUrl url);

    Q_INVOKABLE void stop();
    Q_INVOKABLE void pause();
    Q_INVOKABLE void resume();
    // True when the current clip ended (or nothing plays), false after `timeoutMs`.
    QCoro::Task<bool> waitForCompletion(qint64 timeoutMs = defaultCompletionTimeoutMs);
    Q_INVOKABLE void setPlaybackRate(double rate);

    void incrementGeneration();
    void setCurrentPlayingText(const QString &text);
    qint64 playGeneration() const { return m_playGeneration; }

protected:
    void onClose() override;

private:
    QMediaPlayer *player();
    void onPlaybackState(int state);
    void onMediaStatus(int status);
    void onTtsStarted();
    void onTtsPaused();
    void onTtsCompleted();
    void installWaiter();
    bool startPlayback(const QString &path);
    Result<QString> ensureTempDirectory();
    Result<QString> writeTempFile(const QString &pattern, const QByteArray &bytes);
    QCoro::Task<std::optional<QString>> downloadRemoteAudioToTempFile(QUrl url);
    void removeFileLater(const QString &path, qint64 delayMs, const QString &doneText, const QString &failedText);

    QMediaPlayer *m_audioPlayer = nullptr;
    QAudioOutput *m_output = nullptr;
    QPointer<PlaybackWaiter> m_playbackCompleter;
    qint64 m_playGeneration = 0;
    bool m_isDisposed = false;
    // Our own stop and change of source: their state events are not the clip's end.
    bool m_switching = false;
    // The clip asked for while the last source still loaded.
    std::optional<QString> m_pendingSource;
    double m_rate = 1.0;
    std::optional<QString> m_tempDirPath;
};
