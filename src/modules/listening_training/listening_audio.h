#pragma once

#include "framework/newest_wins.h"
#include "modules/listening_training/listening_training_models.h"

#include <QCoroTask>
#include <QObject>
#include <QPointer>

#include <functional>
#include <memory>

class ClockTimer;
class LearningAudioScheduler;
class SpeechPort;

// When and how a dictation speaks: each question by itself 500 ms after it
// shows (unless the learner spells from the meaning), every play a stop and
// then the text 50 ms later, the first questions' clips fetched at the start
// and the next one on each move. A cancel drops the waiting auto-play, the
// speech still due after its stop and any play on its way, so nothing of a
// question the learner left plays or counts.
class ListeningAudio : public QObject
{
    Q_OBJECT

public:
    static constexpr qint64 autoPlayDelayMs = 500;
    static constexpr qint64 stopToSpeakMs = 50;
    static constexpr int preloadedAtStart = 10;
    static constexpr int preloadedFirst = 3;

    explicit ListeningAudio(std::shared_ptr<SpeechPort> speech, QObject *parent = nullptr);

    const std::shared_ptr<SpeechPort> &speech() const { return m_speech; }
    // `play` after the delay, unless the learner spells from the meaning.
    void autoPlay(std::function<void()> play);
    // `played` follows when the speech started; a failure says so in a toast.
    void play(const QString &text, bool wantedRepeat);
    void preloadStart(const QList<ListeningQuestion> &questions);
    void preloadNext(const QString &text);
    void cancel();
    // A cancel, and speech stops.
    void stop();
    // The page closed: nothing plays any more.
    void close();

Q_SIGNALS:
    void played();

private:
    QCoro::Task<> runPlay(QString text, bool wantedRepeat);
    QCoro::Task<> speakNow(QString text, bool wantedRepeat, NewestWins::Ticket ticket);

    std::shared_ptr<SpeechPort> m_speech;
    LearningAudioScheduler *m_scheduler;
    QPointer<ClockTimer> m_pendingSpeak;
};
