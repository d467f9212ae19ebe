#pragma once

#include "domain/recordings/word_pronunciation_model.h"

#include <QObject>
#include <QPointer>
#include <QUrl>
#include <QVariant>

#include <QCoroTask>

#include <optional>

class TtsAudioPlayer;

// Plays users' recordings of words through the shared player, one at a time,
// and marks the one that plays: a tap on it again stops it, and the mark goes
// when the recording ends or something else takes the player. Its host (a
// controller, the parent) shows the mark as its currentPlayingId.
class RecordingPlayback : public QObject
{
    Q_OBJECT

public:
    // The toasts of a record that cannot play, which each page words its own way.
    struct Texts
    {
        QString noId;
        QString noAddress;
    };

    // The player is the registered one; `logTag` names the host in the log.
    RecordingPlayback(QString logTag, Texts texts, QObject *parent);

    std::optional<qint64> playingId() const { return m_playing; }
    // The playing id for QML, null when none.
    QVariant playingValue() const { return m_playing ? QVariant(*m_playing) : QVariant::fromValue(nullptr); }

    // Plays the recording, or stops it when it is the one playing.
    QCoro::Task<> toggle(WordPronunciationModel recording);
    // Stops the player and clears the mark.
    void stop();
    // Stops it when `id` plays (its record is gone).
    void forget(qint64 id);
    // The host closed: an answer still on its way changes nothing and shows nothing.
    void close() { m_closed = true; }

    // The toast of a playback that failed with `error`: past 50 characters it is cut.
    static QString failureText(const QString &error);
    static constexpr int maxErrorLength = 50;
    // Where a recording plays from, and why it cannot when it cannot.
    struct Target
    {
        QString fullUrl;
        QUrl address;
        QString error;
    };
    static Target target(const QString &audioUrl, bool havePlayer);

Q_SIGNALS:
    void playingChanged();

private:
    void mark(std::optional<qint64> id);

    QString m_logTag;
    Texts m_texts;
    QPointer<TtsAudioPlayer> m_player;
    std::optional<qint64> m_playing;
    bool m_closed = false;
};
