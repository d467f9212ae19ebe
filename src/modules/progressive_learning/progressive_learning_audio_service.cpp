/*
 * Loads word and example clips into the speech cache ahead of need and speaks the current word
 * after a short pause. Words become clips through clipsOf(), which go to the speech port directly
 * or through the scheduler. An automatic play holds a scheduler ticket that stopAudio() makes
 * stale. Awaited loads are tracked by text-and-language keys in two shared tables, one of running
 * loads and one of cancelled keys. Since the service may be destroyed while a coroutine waits,
 * coroutines keep their own copies and check a QPointer before touching members again.
 */
#include "progressive_learning_audio_service.h"

#include "speech/speech_port.h"
#include "framework/clock.h"
#include "logging/log_utils.h"

#include <QPointer>
#include <vector>

namespace {
const QString progressiveAudioServiceTag = QStringLiteral("ProgressiveLearningAudioService");
const QString progressiveExampleLanguage = QStringLiteral("ru");

// A missing example and an empty one are treated alike from here on.
QString exampleOf(const LearningWordData &word)
{
    return word.exampleSentence.value_or(QString());
}

// The word's clip and, when it has one, its example's.
QList<LearningClip> clipsOf(const LearningWordData &word)
{
    QList<LearningClip> clips;
    if (!word.word.isEmpty())
        clips.append({word.word, languageOf(word.word)});
    if (const QString example = exampleOf(word); !example.isEmpty())
        clips.append({example, progressiveExampleLanguage});
    return clips;
}

// Takes its arguments by value because the caller does not await it and its own variables are gone
// by the first suspension.
QCoro::Task<> preloadTogether(std::shared_ptr<SpeechPort> speech, QList<LearningClip> clips)
{
    std::vector<QCoro::Task<bool>> loads;
    loads.reserve(std::size_t(clips.size()));
    for (const LearningClip &clip : clips)
        loads.push_back(speech->preloadAudio(clip.text, clip.language));
    // The loads were all started by the loop above, so waiting in turn takes about as long as the
    // slowest one, not their sum. A failure is logged and the others go on.
    for (QCoro::Task<bool> &load : loads) {
        if (!co_await load)
            LogUtils::printLog(progressiveAudioServiceTag, QStringLiteral("预加载音频失败"));
    }
}

} // namespace

// The scheduler is built from m_speech, not from the moved-from parameter, so m_speech must stay
// declared before m_audio.
ProgressiveLearningAudioService::ProgressiveLearningAudioService(
    std::shared_ptr<SpeechPort> speech, QObject *parent)
    : QObject(parent), m_speech(speech ? std::move(speech) : SpeechPort::app()),
      m_audio(new LearningAudioScheduler(m_speech, this))
{ }

ProgressiveLearningAudioService::~ProgressiveLearningAudioService() = default;

// The language is part of the key, so "дом" gives "дом_ru".
QString ProgressiveLearningAudioService::wordKey(const LearningWordData &word)
{
    return word.word + u'_' + languageOf(word.word);
}

QString ProgressiveLearningAudioService::exampleKey(const LearningWordData &word)
{
    const QString example = exampleOf(word);
    return example.isEmpty() ? QString() : example + u'_' + progressiveExampleLanguage;
}

QCoro::Task<> ProgressiveLearningAudioService::stopAudio()
{
    // Cancelled before the stop, so a play still in its pause cannot start speaking once the port
    // has gone quiet.
    m_audio->cancel();
    const std::shared_ptr<SpeechPort> speech = m_speech;
    co_await speech->stop();
}

QCoro::Task<> ProgressiveLearningAudioService::autoPlayCurrentWord(ProgressiveWordPtr word)
{
    if (!word || word->wordData.word.isEmpty() || !m_speech->autoPlay())
        co_return;
    QPointer self = this;
    // Everything needed after a suspension is copied now, because the members may be gone by then.
    const std::shared_ptr<SpeechPort> speech = m_speech;
    const QString text = word->wordData.word;
    const QString language = languageOf(text);
    // Speech stopped meanwhile (the learner answered, rated or moved on) drops this one.
    const NewestWins::Ticket generation = m_audio->currentPlay();
    // The self test must come first: it keeps m_audio from being read through a destroyed service.
    const auto dropped = [&] { return !self || !m_audio->isCurrent(generation); };
    const bool stands = co_await m_audio->wait(pauseMs, generation);
    if (!stands || dropped())
        co_return;
    co_await speech->preloadAudio(text, language);
    // Tested again because preparing the clip can take long enough for the learner to move on.
    if (dropped())
        co_return;
    if (!co_await speech->speak(text, language))
        LogUtils::printLog(progressiveAudioServiceTag, QStringLiteral("自动播放未开始: ") + text);
}

void ProgressiveLearningAudioService::preloadHeadWordsDuringLoading(const QList<LearningWordData> &words)
{
    QList<LearningClip> clips;
    // A batch of one word is fine, as mid() returns what there is. Two words with examples make
    // four clips.
    for (const LearningWordData &word : words.mid(0, 2))
        clips.append(clipsOf(word));
    if (!clips.isEmpty())
        preloadTogether(m_speech, std::move(clips));
}

void ProgressiveLearningAudioService::preloadFirstWordImmediately(const ProgressiveLearningGroup &group)
{
    if (!group.words.isEmpty())
        m_audio->preloadInOrder(clipsOf(group.words.constFirst()->wordData), [](const LearningClip &clip, bool cached) {
            if (!cached)
                LogUtils::printLog(progressiveAudioServiceTag, QStringLiteral("预加载音频失败: ") + clip.text);
        });
}

void ProgressiveLearningAudioService::preloadCurrentGroupAudios(const ProgressiveLearningGroup &group)
{
    for (const ProgressiveWordPtr &word : group.words)
        preloadNextWordAudio(word);
}

// Also serves preloadCurrentGroupAudios(), so null entries and empty words are skipped there too.
void ProgressiveLearningAudioService::preloadNextWordAudio(const ProgressiveWordPtr &word)
{
    if (!word || word->wordData.word.isEmpty())
        return;
    for (const LearningClip &clip : clipsOf(word->wordData))
        m_audio->preloadAhead(clip);
}

QCoro::Task<bool> ProgressiveLearningAudioService::ensureWordAudioReady(ProgressiveWordPtr word)
{
    if (!word)
        co_return false;
    const QString wordKey = ProgressiveLearningAudioService::wordKey(word->wordData);
    const QString exampleKey = ProgressiveLearningAudioService::exampleKey(word->wordData);
    if (const auto running = m_loadingRequests.constFind(wordKey); running != m_loadingRequests.cend()) {
        // Copied out of the table, because the first caller removes the entry before it resolves
        // the result.
        const Completion<bool> shared = *running;
        co_return co_await shared;
    }
    // A cancelled word is refused without a load, and its mark stays, so further calls return
    // false until clearCancelledRequests().
    if (m_cancelledRequests.contains(wordKey) || (!exampleKey.isEmpty() && m_cancelledRequests.contains(exampleKey)))
        co_return false;
    const Completion<bool> done;
    // Registered before the first suspension; otherwise a second caller could slip in and start
    // its own load.
    m_loadingRequests.insert(wordKey, done);
    if (!exampleKey.isEmpty())
        m_loadingRequests.insert(exampleKey, done);
    QPointer self = this;
    const bool ready = co_await load(word->wordData, wordKey, exampleKey);
    if (self) {
        // Entries go before the result is resolved, so a resumed waiter that asks again starts
        // afresh. An empty example key is simply not found.
        for (const QString &key : {wordKey, exampleKey}) {
            m_loadingRequests.remove(key);
            m_cancelledRequests.remove(key);
        }
    }
    // Resolved through the local copy, so waiters are released even when the service no longer
    // exists.
    done.resolve(ready);
    co_return ready;
}

// Returns false only when stopped before the word's part is over. From then on a cancellation just
// drops the example, and the result stays true.
QCoro::Task<bool> ProgressiveLearningAudioService::load(LearningWordData word, QString wordKey, QString exampleKey)
{
    QPointer self = this;
    const std::shared_ptr<SpeechPort> speech = m_speech;
    // Cancellation is looked at after each step only.
    const auto stopped = [&](const QString &key) {
        return !self || m_audio->isClosed() || m_cancelledRequests.contains(key);
    };
    co_await speech->preloadAudio(word.word, languageOf(word.word));
    if (stopped(wordKey))
        co_return false;
    co_await Timers::sleep(pauseMs);
    // The sleep does not end with the scheduler, so closing is checked by hand.
    if (!self || m_audio->isClosed())
        co_return false;
    if (exampleKey.isEmpty() || stopped(exampleKey))
        co_return true;
    co_await speech->preloadAudio(exampleOf(word), progressiveExampleLanguage);
    if (stopped(exampleKey))
        co_return true;
    co_await Timers::sleep(pauseMs);
    co_return true;
}

void ProgressiveLearningAudioService::cancelAudioRequest(const ProgressiveWordPtr &word)
{
    if (!word)
        return;
    // Only leaves a mark; a step already running finishes, and load() sees the mark afterwards.
    m_cancelledRequests.insert(wordKey(word->wordData));
    if (const QString example = exampleKey(word->wordData); !example.isEmpty())
        m_cancelledRequests.insert(example);
}
