/*
 * Speaks dictation texts through a shared speech port and drops plays that were cancelled on the
 * way. A play has three stages: runPlay awaits the port's stop, a short timer runs, and speakNow
 * speaks and emits played once speech has started. One ticket from the scheduler travels through
 * them and is checked after each await, so a cancelled play ends without signal or toast.
 */
#include "listening_audio.h"

#include "domain/learning/learning_audio_scheduler.h"
#include "domain/settings/study_settings_controller.h"
#include "framework/clock.h"
#include "speech/speech_port.h"
#include "widgets/toast_utils.h"

namespace {
const QString questionLanguage = QStringLiteral("ru");

bool spellsFromMeaning()
{
    // Read on each call, so a changed setting counts from the next auto-play. Without a settings
    // controller the question is spoken.
    const StudySettingsController *settings = StudySettingsController::to();
    return settings && settings->isListeningSpellingModeMeaning();
}
} // namespace

ListeningAudio::ListeningAudio(std::shared_ptr<SpeechPort> speech, QObject *parent)
    : QObject(parent), m_speech(std::move(speech)), m_scheduler(new LearningAudioScheduler(m_speech, this))
{
}

void ListeningAudio::autoPlay(std::function<void()> play)
{
    if (spellsFromMeaning())
        return;
    m_scheduler->after(autoPlayDelayMs, std::move(play));
}

void ListeningAudio::play(const QString &text, bool wantedRepeat)
{
    if (m_scheduler->isClosed())
        return;
    // A QCoro task starts at once and runs on after its handle is gone, so play returns without
    // waiting for the stop.
    const QCoro::Task<> playing = runPlay(text, wantedRepeat);
    Q_UNUSED(playing)
}

QCoro::Task<> ListeningAudio::runPlay(QString text, bool wantedRepeat)
{
    // Only a cancel drops a play: a newer one replaces its speech below.
    const NewestWins::Ticket ticket = m_scheduler->currentPlay();
    Listening::log(u"播放音频: " + text);
    // The local copy keeps the port alive across the await even if this object is destroyed
    // meanwhile; self then tells whether members may still be touched.
    const std::shared_ptr<SpeechPort> speech = m_speech;
    QPointer self = this;
    co_await speech->stop();
    if (!self || !m_scheduler->isCurrent(ticket))
        co_return;
    // The newest request speaks; one still waiting is replaced.
    delete m_pendingSpeak.data();
    // If a second play gets here 20 ms after the first, the first's 50 ms timer has just been
    // deleted and only the second text is spoken. The ticket dates from before the stop, so a
    // cancel since then still counts in speakNow.
    m_pendingSpeak = Timers::after(stopToSpeakMs, this, [this, text, wantedRepeat, ticket] {
        const QCoro::Task<> speaking = speakNow(text, wantedRepeat, ticket);
        Q_UNUSED(speaking)
    });
}

QCoro::Task<> ListeningAudio::speakNow(QString text, bool wantedRepeat, NewestWins::Ticket ticket)
{
    const std::shared_ptr<SpeechPort> speech = m_speech;
    QPointer self = this;
    // "重播" is wanted: the speech service's rule against the same text
    // within a moment must not turn it into a failure.
    const bool started = wantedRepeat ? co_await speech->speakAgain(text, questionLanguage)
                                      : co_await speech->speak(text, questionLanguage);
    // Checked before the failure below, so leaving a question while its speech starts shows no
    // error toast.
    if (!self || !m_scheduler->isCurrent(ticket))
        co_return;
    if (!started) {
        ToastUtils::showError(QStringLiteral("音频播放失败，请稍后重试"));
        co_return;
    }
    Q_EMIT played();
}

void ListeningAudio::preloadStart(const QList<ListeningQuestion> &questions)
{
    QList<LearningClip> clips;
    // mid stops at the end of the list, so a dictation of 4 questions gives 4 clips.
    for (const ListeningQuestion &question : questions.mid(0, preloadedAtStart))
        clips.append({question.text, questionLanguage});
    if (clips.isEmpty())
        return;
    m_scheduler->preloadWindow(clips, preloadedAtStart, preloadedFirst);
    Listening::log(u"预加载音频 " + QString::number(clips.size()) + u" 个");
}

void ListeningAudio::preloadNext(const QString &text)
{
    m_scheduler->preloadAhead({text, questionLanguage}, [text](bool cached) {
        Listening::log(u"预加载下一题音频" + (cached ? u"成功: "_qs : u"失败: "_qs) + text);
    });
}

void ListeningAudio::cancel()
{
    // Both steps are needed: the scheduler outdates the tickets of plays in progress, while the
    // waiting timer belongs to this object.
    m_scheduler->cancel();
    delete m_pendingSpeak.data();
}

void ListeningAudio::stop()
{
    cancel();
    const QCoro::Task<> stopping = m_speech->stop();
    Q_UNUSED(stopping)
}

void ListeningAudio::close()
{
    // Unlike stop, this is final: once the scheduler is closed, play returns at its first check.
    cancel();
    m_scheduler->close();
    const QCoro::Task<> stopping = m_speech->stop();
    Q_UNUSED(stopping)
}
