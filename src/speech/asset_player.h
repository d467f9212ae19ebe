#pragma once

#include "framework/result.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QUrl>

#include <QCoroTask>

class QAudioOutput;
class QMediaPlayer;
class AssetPlayerStart;

// How a clip that started ended.
enum class AssetEnd { Finished, Stopped };

// Plays the clips the program ships, named by their path below the asset
// folder ("audio/zimump3/А.mp3" plays "qrc:/assets/audio/zimump3/А.mp3"),
// one at a time. Every clip that starts ends exactly once with `ended`: it
// finished, or it was stopped (stop(), a newer play, the player going), so
// nobody who waits for the end waits for ever. Tests put a fake in its place.
class AssetPlayer : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    static QUrl resolve(const QString &path);

    // Stops the clip before, then completes once this one plays, or with
    // why it cannot (no such clip, a decoding error, no start in time, a
    // stop or newer play first).
    virtual QCoro::Task<Status> play(QString path) = 0;
    // The clip playing ends as stopped; nothing playing: nothing happens.
    virtual void stop() = 0;

    // The path of the clip that plays; empty when none.
    QString playing() const { return m_playing; }

Q_SIGNALS:
    void ended(const QString &path, AssetEnd end);

protected:
    // The clip at `path` plays now.
    void began(const QString &path) { m_playing = path; }
    // The clip playing ended, reported once.
    void finish(AssetEnd end);

private:
    QString m_playing;
};

// The player over Qt Multimedia.
class MediaAssetPlayer final : public AssetPlayer
{
    Q_OBJECT

public:
    static constexpr qint64 startTimeoutMs = 5000;

    explicit MediaAssetPlayer(QObject *parent = nullptr);
    ~MediaAssetPlayer() override;

    QCoro::Task<Status> play(QString path) override;
    void stop() override;

private:
    void ensurePlayer();
    bool isRunning() const;
    // Ends a start still waiting with `error`.
    void abandonStart(const QString &error);

    QMediaPlayer *m_player = nullptr;
    QAudioOutput *m_output = nullptr;
    QPointer<AssetPlayerStart> m_start;

};
