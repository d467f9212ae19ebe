/*
 * Speaks flashcard words and examples and fetches their audio ahead. Automatic plays wait under a
 * scheduler ticket, so a newer play or a cancel can overtake them. playWordAudio and
 * playExampleAudio go through playAudio instead, which sets the playing state and leaves
 * waitForCompletion to clear it; automatic plays never set that state but give way to it.
 * Coroutines that use members after a suspension keep their own reference to the speech port and a
 * QPointer to the service, since the service may be destroyed meanwhile.
 */
#include "flashcard_audio_service.h"

#include "domain/learning/learning_models.h"
#include "domain/settings/study_settings_controller.h"
#include "speech/speech_port.h"
#include "framework/clock.h"
#include "logging/log_utils.h"
#include "widgets/toast_utils.h"

#include <QPointer>
#include <QSet>

#include <algorithm>

namespace {
const QString flashcardAudioTag = QStringLiteral("FlashcardAudioService");
void flashcardAudioLog(const QString &message)
{
    LogUtils::printLog(flashcardAudioTag, message);
}
const QString russian = QStringLiteral("ru");
} // namespace

// The scheduler is built from m_speech, so m_speech must be declared before m_audio in the class:
// members are initialised in declaration order, not in the order written here.
FlashcardAudioService::FlashcardAudioService(std::shared_ptr<SpeechPort> speech, QObject *parent)
    : QObject(parent), m_speech(speech ? std::move(speech) : SpeechPort::app()),
      m_audio(new LearningAudioScheduler(m_speech, this))
{
}

bool FlashcardAudioService::isFlashcardFrontAutoplayMuted()
{
    return LearningAudioScheduler::isMuted(StudySettingsStore::flashcardFrontMuteAutoplay);
}

QCoro::Task<> FlashcardAudioService::autoPlayFirstWord(FlashcardData card)
{
    if (card.word.isEmpty())
        co_return;
    if (!m_audio->autoPlayOn(&StudySettingsStore::flashcardFrontMuteAutoplay)) {
        flashcardAudioLog(QStringLiteral("自动播放已禁用，跳过首个单词播放"));
        co_return;
    }
    co_await autoPlayAfter(card.word, firstWordDelayMs);
}

// Taking a ticket makes this the newest automatic play, and it speaks only if that still holds
// after the delay.
QCoro::Task<> FlashcardAudioService::autoPlayAfter(QString word, qint64 delayMs)
{
    const NewestWins::Ticket ticket = m_audio->nextPlay();
    const std::shared_ptr<SpeechPort> speech = m_speech;
    QPointer self = this;
    const bool stands = co_await m_audio->wait(delayMs, ticket);
    // `self` has to be tested first, because isPlaying() reads the service.
    if (!self || !stands || isPlaying())
        co_return;
    co_await speech->speak(word, languageOf(word));
}

QCoro::Task<> FlashcardAudioService::autoPlayCurrentWord(std::optional<FlashcardData> card)
{
    if (!card || card->word.isEmpty())
        co_return;
    if (!m_audio->autoPlayOn(&StudySettingsStore::flashcardFrontMuteAutoplay)) {
        flashcardAudioLog(QStringLiteral("自动播放已禁用，跳过播放"));
        co_return;
    }
    const QString word = card->word;
    // Taken before the delay, so the repeat window is measured from the request and not from the
    // moment the word is heard.
    const qint64 now = Clock::current().nowMs();
    if (m_audio->repeatsWithin(word, repeatWindowMs, now)) {
        flashcardAudioLog(QStringLiteral("[防抖] 跳过重复播放: ") + word);
        co_return;
    }
    // Taken after the repeat check, so a skipped repeat does not displace another play that is
    // still waiting.
    const NewestWins::Ticket ticket = m_audio->nextPlay();
    const std::shared_ptr<SpeechPort> speech = m_speech;
    QPointer self = this;
    const bool stands = co_await m_audio->wait(newCardDelayMs, ticket);
    // The service's own state does not show automatic plays, so the port is asked as well.
    if (!self || !stands || isPlaying() || speech->isPlaying())
        co_return;
    // Noted only once the wait has been survived: a play overtaken during the delay does not make
    // the next request for the same word look like a repeat.
    m_audio->notePlayed(word, now);
    const QString language = languageOf(word);
    co_await speech->preloadAudio(word, language);
    // Fetching can take a while, and the user may have moved to another card by now.
    if (!self || !m_audio->isCurrent(ticket))
        co_return;
    co_await speech->speak(word, language);
}

QCoro::Task<> FlashcardAudioService::autoPlayOnBackSideIfNeeded(std::optional<FlashcardData> card)
{
    if (!card || card->word.isEmpty())
        co_return;
    // Asked without the front-side mute setting, so muting the front alone does not silence the
    // back.
    if (!m_audio->autoPlayOn()) {
        flashcardAudioLog(QStringLiteral("自动发音已关闭，跳过背面播放"));
        co_return;
    }
    co_await autoPlayAfter(card->word, backSideDelayMs);
}

QCoro::Task<> FlashcardAudioService::playWordAudio(std::optional<FlashcardData> card, bool sentenceDeck)
{
    if (!card)
        co_return;
    const QString text = card->spokenText(sentenceDeck);
    co_await playAudio(text, languageOf(text));
}

QCoro::Task<> FlashcardAudioService::playExampleAudio(std::optional<FlashcardData> card)
{
    if (!card)
        co_return;
    if (!card->exampleSentence || card->exampleSentence->isEmpty()) {
        ToastUtils::showInfo(QStringLiteral("当前卡片没有例句"));
        co_return;
    }
    co_await playAudio(*card->exampleSentence, russian);
}

QCoro::Task<> FlashcardAudioService::playAudio(QString text, QString language)
{
    // Returns before the stop, so an empty text does not interrupt what is being spoken.
    if (text.isEmpty())
        co_return;
    const std::shared_ptr<SpeechPort> speech = m_speech;
    QPointer self = this;
    co_await speech->stop();
    co_await Timers::sleep(20);
    if (!self)
        co_return;
    // Set before speaking starts, so an automatic play whose delay ends in the meantime sees it
    // and gives way.
    setIsPlaying(true);
    setCurrentPlayingText(text);
    const bool started = co_await speech->speak(text, language);
    if (!self)
        co_return;
    // Not awaited: playAudio returns once speech has started, and the watcher runs on by itself.
    if (started)
        waitForCompletion(text);
    else
        clearPlayingIf(text);
}

// Polls the port in two stages, first for speech to begin and then for it to end. Both loops have
// a limit, so the playing state is cleared even if the port never reports a start or an end.
QCoro::Task<> FlashcardAudioService::waitForCompletion(QString text)
{
    const std::shared_ptr<SpeechPort> speech = m_speech;
    QPointer self = this;
    bool started = false;
    for (int poll = 0; poll < startPolls && !started; ++poll) {
        co_await Timers::sleep(pollMs);
        // Another text, or the empty one left by stopAudio, means this watch is over; it must not
        // clear a state that is no longer its own.
        if (!self || currentPlayingText() != text)
            co_return;
        started = speech->isPlaying();
    }
    if (started) {
        for (int poll = 0; poll < endPolls && speech->isPlaying(); ++poll) {
            co_await Timers::sleep(pollMs);
            if (!self || currentPlayingText() != text)
                co_return;
        }
    } else {
        // The text needs no check after this pause, because clearPlayingIf compares it.
        co_await Timers::sleep(neverStartedClearMs);
        if (!self)
            co_return;
    }
    clearPlayingIf(text);
}

void FlashcardAudioService::clearPlayingIf(const QString &text)
{
    // A newer play of another text keeps its state.
    if (currentPlayingText() != text)
        return;
    setIsPlaying(false);
    setCurrentPlayingText({});
}

// Emptying the text also ends a running waitForCompletion at its next check. An automatic play
// still in its delay is not cancelled here; cancelPendingAutoPlay does that.
QCoro::Task<> FlashcardAudioService::stopAudio()
{
    const std::shared_ptr<SpeechPort> speech = m_speech;
    QPointer self = this;
    co_await speech->stop();
    if (!self)
        co_return;
    setIsPlaying(false);
    setCurrentPlayingText({});
}

void FlashcardAudioService::cancelPendingAutoPlay()
{
    m_audio->cancel();
}

// Asks for the first card's word, then the words and examples of the next two cards. With cards A
// (example a), B (example b) and C, the clips are A, B, b, C; a is left for preloadAudios, which
// can take the returned list as `fetched` and skip those clips.
QList<LearningClip> FlashcardAudioService::readyFirstCards(const QList<FlashcardData> &deck)
{
    if (deck.isEmpty())
        return {};
    const QString first = deck.constFirst().word;
    QList<LearningClip> asked{LearningClip{first, languageOf(first)}};
    const qint64 started = Clock::current().nowMs();
    m_audio->preloadAhead(asked.constFirst(), [started](bool ready) {
        flashcardAudioLog(QStringLiteral("首个单词音频准备%1，耗时 %2ms")
                              .arg(ready ? QStringLiteral("完成") : QStringLiteral("失败"))
                              .arg(Clock::current().nowMs() - started));
    });
    // newClips has finished its list before the loop starts, so `asked` can grow inside it.
    for (const LearningClip &clip : newClips(deck.mid(1, 2), asked)) {
        m_audio->preloadAhead(clip);
        asked.append(clip);
    }
    return asked;
}

void FlashcardAudioService::preloadAudios(const QList<FlashcardData> &deck, const QList<LearningClip> &fetched)
{
    // mid stops at the end of a deck shorter than preloadCards.
    const QList<LearningClip> clips = newClips(deck.mid(0, preloadCards), fetched);
    if (clips.isEmpty())
        return;
    flashcardAudioLog(QStringLiteral("批量预加载启动: %1 个音频").arg(clips.size()));
    m_audio->preloadWindow(clips, int(clips.size()), preloadAtOnce);
}

// Lists the cards' words and examples in deck order, without empty texts, known clips or repeats.
// With A known and the cards A (example x) and B (example x), the result is x, B.
QList<LearningClip> FlashcardAudioService::newClips(const QList<FlashcardData> &cards, const QList<LearningClip> &known)
{
    // The language is part of the key, so the same text in two languages stays two clips.
    const auto key = [](const QString &text, const QString &language) -> QString { return language + u'\n' + text; };
    QSet<QString> seen;
    for (const LearningClip &clip : known)
        seen.insert(key(clip.text, clip.language));
    QList<LearningClip> clips;
    const auto add = [&](const QString &text, const QString &language) {
        if (text.isEmpty() || seen.contains(key(text, language)))
            return;
        seen.insert(key(text, language));
        clips.append({text, language});
    };
    for (const FlashcardData &card : cards) {
        add(card.word, languageOf(card.word));
        // Listed as Russian, the language in which playExampleAudio speaks examples.
        if (card.exampleSentence)
            add(*card.exampleSentence, russian);
    }
    return clips;
}

void FlashcardAudioService::dropEverything()
{
    m_speech->cancelAllDownloads();
    // Not awaited, so the waiting automatic plays are cancelled without waiting for the speech to
    // stop.
    stopAudio();
    cancelPendingAutoPlay();
}

QCoro::Task<bool> FlashcardAudioService::ensureAudioReady(FlashcardData card, bool sentenceDeck)
{
    const QString text = card.spokenText(sentenceDeck);
    if (text.isEmpty())
        co_return false;
    // No member is used once the fetch is under way, so this reference to the port is enough and
    // no QPointer is needed.
    const std::shared_ptr<SpeechPort> speech = m_speech;
    co_return co_await speech->preloadAudio(text, languageOf(text));
}

QList<LearningClip> FlashcardAudioService::nextCardsClips(const QList<FlashcardData> &deck, int index)
{
    QList<LearningClip> clips;
    // Up to three cards after `index`: for index 4 in a deck of 7, cards 5 and 6. For index -1 it
    // starts at card 1 and ends at card 2, leaving out card 0.
    for (int i = std::max(index, 0) + 1; i <= index + 3 && i < deck.size(); ++i) {
        const FlashcardData &card = deck.at(i);
        clips.append({card.word, languageOf(card.word)});
        if (card.exampleSentence)
            clips.append({*card.exampleSentence, languageOf(*card.exampleSentence)});
    }
    return clips;
}

void FlashcardAudioService::readyNextCards(const QList<FlashcardData> &deck, int index)
{
    m_audio->preloadInOrder(nextCardsClips(deck, index));
}

void FlashcardAudioService::readyCardsAfter(const QList<FlashcardData> &deck, int index, bool sentenceDeck)
{
    // Their spoken clips first, then each card's word and example.
    QList<LearningClip> clips;
    // Two cards are covered here and three in the second part: for index 5 in a deck of 10, the
    // spoken texts of 6 and 7, then the words and examples of 6, 7 and 8. Repeats between the
    // parts are not removed.
    for (int i = index + 1; i <= index + 2 && i < deck.size(); ++i) {
        const QString text = deck.at(i).spokenText(sentenceDeck);
        clips.append({text, languageOf(text)});
    }
    m_audio->preloadInOrder(clips + nextCardsClips(deck, index));
}
