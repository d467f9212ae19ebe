/*
 * Times a learning mode's sounds and hands clips to the speech port for preloading. An automatic
 * play takes a ticket, sits out its delay in wait() and goes ahead only if that ticket still
 * stands. The caller records plays with notePlayed() and asks repeatsWithin() before the next one.
 * cancel() leaves the scheduler usable, while close() is final because nothing resets the closed
 * flag.
 */
#include "learning_audio_scheduler.h"

#include "base/session/user_manager.h"
#include "base/sp_service.h"
#include "framework/clock.h"
#include "speech/speech_port.h"

#include <QPointer>
#include <QVariantMap>

// The other methods dereference m_speech without a check, so a null argument is replaced here by
// the application's port.
LearningAudioScheduler::LearningAudioScheduler(std::shared_ptr<SpeechPort> speech, QObject *parent)
    : QObject(parent), m_speech(speech ? std::move(speech) : SpeechPort::app())
{
}

bool LearningAudioScheduler::autoPlayOn(const StoredValue<bool> *mute) const
{
    return m_speech->autoPlay() && !(mute && isMuted(*mute));
}

bool LearningAudioScheduler::isMuted(const StoredValue<bool> &mute)
{
    return UserManager::readForCurrent(mute);
}

QCoro::Task<bool> LearningAudioScheduler::wait(qint64 ms, NewestWins::Ticket ticket)
{
    // The scheduler can be destroyed during the sleep, so the guarded pointer is tested before
    // isCurrent() reads a member; a destroyed scheduler yields false.
    QPointer self = this;
    co_await Timers::sleep(ms);
    co_return self && isCurrent(ticket);
}

void LearningAudioScheduler::after(qint64 ms, std::function<void()> step)
{
    // One step waits at a time: its holder goes with the next one.
    delete m_steps;
    m_steps = new QObject(this);
    Timers::after(ms, m_steps, [this, step = std::move(step)] {
        if (!m_closed)
            step();
    });
}

bool LearningAudioScheduler::repeatsWithin(const QString &text, qint64 windowMs, qint64 nowMs) const
{
    // The bound is strict: with a play noted at 5000 and a window of 1000, 5999 is a repeat and
    // 6000 is not.
    return m_lastPlayTime && m_lastPlayText == text && nowMs - *m_lastPlayTime < windowMs;
}

void LearningAudioScheduler::notePlayed(const QString &text, qint64 atMs)
{
    m_lastPlayText = text;
    m_lastPlayTime = atMs;
}

void LearningAudioScheduler::forgetPlayed()
{
    m_lastPlayTime.reset();
    m_lastPlayText.clear();
}

void LearningAudioScheduler::preloadWindow(const QList<LearningClip> &clips, int count, int atOnce)
{
    QList<QVariantMap> entries;
    for (const LearningClip &clip : clips.mid(0, count))
        entries.append({{QStringLiteral("text"), clip.text}, {QStringLiteral("language"), clip.language}});
    if (!entries.isEmpty() && !m_closed)
        m_speech->preloadLearningWords(std::move(entries), atOnce);
}

void LearningAudioScheduler::preloadAhead(LearningClip clip, std::function<void(bool)> done)
{
    if (m_closed || clip.text.isEmpty())
        return;
    // Detached: the frame keeps its own copies, so the page may go first.
    [](std::shared_ptr<SpeechPort> speech, LearningClip clip, std::function<void(bool)> done) -> QCoro::Task<> {
        const bool cached = co_await speech->preloadAudio(clip.text, clip.language);
        // Runs even if the scheduler has closed or been destroyed meanwhile, so the callback must
        // guard whatever it captures.
        if (done)
            done(cached);
    }(m_speech, std::move(clip), std::move(done));
}

void LearningAudioScheduler::preloadInOrder(QList<LearningClip> clips,
                                            std::function<void(const LearningClip &, bool)> heard)
{
    if (m_closed || clips.isEmpty())
        return;
    // Everything comes in as a parameter because a coroutine frame keeps its parameters, whereas
    // captures would die with the temporary lambda at the first suspension.
    [](QPointer<LearningAudioScheduler> self, std::shared_ptr<SpeechPort> speech, QList<LearningClip> clips,
       std::function<void(const LearningClip &, bool)> heard) -> QCoro::Task<> {
        for (const LearningClip &clip : clips) {
            // Tested again before each clip, since the page may close during the previous await; a
            // clip already requested still reports to `heard`.
            if (!self || self->isClosed())
                co_return;
            if (clip.text.isEmpty())
                continue;
            const bool cached = co_await speech->preloadAudio(clip.text, clip.language);
            if (heard)
                heard(clip, cached);
        }
    }(this, m_speech, std::move(clips), std::move(heard));
}

void LearningAudioScheduler::cancel()
{
    m_plays.drop();
    delete m_steps;
    // after() and the next cancel() delete this pointer again, so it must not dangle.
    m_steps = nullptr;
    forgetPlayed();
}

void LearningAudioScheduler::close()
{
    cancel();
    m_closed = true;
}
