#pragma once

#include "base/stored_entry.h"
#include "framework/newest_wins.h"

#include <QCoroTask>
#include <QList>
#include <QObject>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

class SpeechPort;

// A clip a learning mode fetches ahead: its text and language.
struct LearningClip
{
    QString text;
    QString language;
};

// When a learning mode's sounds happen: an automatic play after a delay
// (unless the speech service's auto-play or the mode's mute key says no),
// a repeat of the same text within a window skipped, the first clips of a
// batch fetched ahead a few at once and then the next one (or the next few
// one after the other), and everything waiting dropped when the learner
// moves on or the page closes. A preload never holds up a session: nothing
// waits for one unless it asks.
class LearningAudioScheduler : public QObject
{
    Q_OBJECT

public:
    explicit LearningAudioScheduler(std::shared_ptr<SpeechPort> speech, QObject *parent = nullptr);

    SpeechPort &speech() const { return *m_speech; }
    const std::shared_ptr<SpeechPort> &speechPort() const { return m_speech; }

    // The speech service plays by itself, and the user's mute setting of the
    // mode (when it has one) is off.
    bool autoPlayOn(const StoredValue<bool> *mute = nullptr) const;
    // The current user's mute setting of the mode is on (off when absent or
    // unreadable).
    static bool isMuted(const StoredValue<bool> &mute);

    // A ticket for an automatic play; a newer one, cancel() or close()
    // makes it stale.
    NewestWins::Ticket nextPlay() { return m_plays.next(); }
    // The plays' ticket as it stands, for a mode whose plays drop only on a
    // cancel, never on a newer play.
    NewestWins::Ticket currentPlay() const { return m_plays.current(); }
    bool isCurrent(NewestWins::Ticket ticket) const { return !m_closed && m_plays.isCurrent(ticket); }
    // `ms` on the clock, then whether the play still stands.
    QCoro::Task<bool> wait(qint64 ms, NewestWins::Ticket ticket);
    // A step `ms` later with the scheduler as context; a newer step,
    // cancel() or close() drops it.
    void after(qint64 ms, std::function<void()> step);

    // The same text was played by itself less than `windowMs` ago.
    bool repeatsWithin(const QString &text, qint64 windowMs, qint64 nowMs) const;
    void notePlayed(const QString &text, qint64 atMs);
    std::optional<qint64> lastPlayedAt() const { return m_lastPlayTime; }
    // The next play of the same text is not held back by the last one.
    void forgetPlayed();

    // The first `count` clips to the preloader, `atOnce` of them first.
    void preloadWindow(const QList<LearningClip> &clips, int count, int atOnce);
    // One clip into the cache in the background; `done` hears whether it is cached.
    void preloadAhead(LearningClip clip, std::function<void(bool cached)> done = {});
    // The clips into the cache one after the other, each asked once the one
    // before has answered, so the nearest is ready first; none is asked
    // after the page closed. Clips without text are passed over; `heard`
    // hears of each whether it is cached.
    void preloadInOrder(QList<LearningClip> clips,
                        std::function<void(const LearningClip &clip, bool cached)> heard = {});

    // Drops what waits: plays, steps and the repeat mark.
    void cancel();
    // The page closed: nothing waiting plays, now or later.
    void close();
    bool isClosed() const { return m_closed; }

private:
    std::shared_ptr<SpeechPort> m_speech;
    NewestWins m_plays;
    QObject *m_steps = nullptr;
    std::optional<qint64> m_lastPlayTime;
    QString m_lastPlayText;
    bool m_closed = false;
};
