// The flashcard session's way through its deck: the load, the swipes and
// moves with their speech, the step back, the slash and the practice runs.

#include "modules/flashcard_learning/flashcard_controller.h"

#include "domain/learning/learning_batch_loader.h"
#include "domain/learning/learning_completion.h"
#include "domain/learning/learning_goal_service.h"
#include "speech/speech_port.h"
#include "logging/log_utils.h"
#include "modules/flashcard_learning/flashcard_audio_service.h"
#include "modules/flashcard_learning/flashcard_learning_stats_service.h"
#include "widgets/toast_utils.h"

namespace {
const QString flashcardControllerTag = QStringLiteral("FlashcardController");
void flashcardLog(const QString &message)
{
    LogUtils::printLog(flashcardControllerTag, message);
}

// The four-choice reading of the codes, but a refusal it does not know is no reason to say "nothing to learn".
LearningBatchLoader::Rules flashcardRules()
{
    LearningBatchLoader::Rules rules = LearningBatchLoader::Rules::fourChoice();
    rules.otherRefusal = LearningEmptyReason::unknown;
    return rules;
}
} // namespace

// Fetches a batch and makes it the deck, or records why there is none. The loading flag is set
// before the first wait, so a second call returns at once, and each path that ends with the
// controller alive must clear it or no later load could start.
QCoro::Task<> FlashcardController::loadFlashcards()
{
    if (isLoading()) {
        flashcardLog(QStringLiteral("已经在加载中，忽略重复请求"));
        co_return;
    }
    setIsLoading(true);
    setEmptyReason(std::nullopt);
    // The ticket is taken before the wait, so a deck dropped meanwhile, as clearAllData does,
    // makes the late answer recognisable.
    const NewestWins::Ticket deck = m_deck.current();
    const int limit = m_isReviewMode ? reviewLimit : LearningGoalService::getDailyGoal();
    const LearningBatchLoader loader(m_http, flashcardRules());
    const LearningBatchRequest request{m_bookId, learningMode(), limit, m_isReviewMode};
    QPointer self = this;
    const LearningBatchLoader::Batch batch = co_await loader.load(request);
    if (!self)
        co_return;
    if (!m_deck.isCurrent(deck)) {
        setIsLoading(false);
        co_return;
    }
    if (batch.hasWords()) {
        // The words are kept next to the cards so that restartPractice can rebuild the deck
        // without asking the server.
        m_learningWords = batch.words;
        convertWordsToFlashcards();
        if (m_flashcards.isEmpty()) {
            // Every word lacked an id or a text: nothing to show, said as such.
            ToastUtils::showInfo(QStringLiteral("暂无学习内容，请稍后再试"));
            setEmptyReason(LearningEmptyReason::noLearningContent);
            setIsLoading(false);
            co_return;
        }
        // The first card shows on its batch: a clip that cannot be had, or a
        // speech server that never answers, must not hold the session.
        ensureFirstWordAudioReady();
        // The two cards after the first are requested now; the whole deck waits for the next turn
        // and checks its ticket again, since the deck may have been dropped in between.
        preloadFirstFewFlashcardsDuringLoading();
        Timers::nextTurn(this, [this, deck] {
            if (m_deck.isCurrent(deck))
                m_audio->preloadAudios(m_flashcards);
        });
        m_audio->autoPlayFirstWord(m_flashcards.constFirst());
        setIsLoading(false);
        co_return;
    }
    // Only the message depends on the failure. A refusal for a reason other than the two named
    // shows no toast, but the empty reason set below still reaches the page.
    switch (batch.failure) {
    case LearningBatchLoader::Failure::unreachable:
        ToastUtils::showError(QStringLiteral("网络请求失败，请检查网络连接"));
        break;
    case LearningBatchLoader::Failure::unreadable:
        ToastUtils::showError(QStringLiteral("加载失败，请稍后重试"));
        break;
    case LearningBatchLoader::Failure::empty:
        ToastUtils::showInfo(QStringLiteral("暂无学习内容，请稍后再试"));
        break;
    case LearningBatchLoader::Failure::refused:
        if (batch.emptyReason == LearningEmptyReason::noReviewContent)
            ToastUtils::showInfo(QStringLiteral("暂无到期的复习单词，稍后再来试试～"));
        else if (batch.emptyReason == LearningEmptyReason::dailyGoalCompleted)
            ToastUtils::showInfo(batch.message.isEmpty() ? QStringLiteral("此词书今日学习已完成") : batch.message);
        break;
    case LearningBatchLoader::Failure::none:
        break;
    }
    // A failed load always leaves a reason behind, with unknown standing in where the loader gave
    // none.
    setEmptyReason(batch.emptyReason.value_or(LearningEmptyReason::unknown));
    setIsLoading(false);
}

void FlashcardController::convertWordsToFlashcards()
{
    if (m_learningWords.isEmpty()) {
        flashcardLog(QStringLiteral("学习单词数据为空，无法创建闪卡"));
        setFlashcards({});
        return;
    }
    FlashcardDeck deck = FlashcardDeck::build(m_learningWords, m_isSentenceMode);
    setFlashcards(std::move(deck.cards));
    // Judgements belong to one run over one deck, so a new deck starts with none.
    m_stats->resetStats();
    if (deck.skipped > 0)
        flashcardLog(QStringLiteral(" 警告: 有 %1 个单词因数据不完整被跳过").arg(deck.skipped));
}

QCoro::Task<> FlashcardController::ensureFirstWordAudioReady()
{
    // The deck must not be empty here; loadFlashcards checks that first. After the wait only
    // locals are used, and the shared pointer keeps the speech port alive, so the controller may
    // go away meanwhile.
    const QString word = m_flashcards.constFirst().word;
    const qint64 started = Clock::current().nowMs();
    const std::shared_ptr<SpeechPort> speech = m_speech;
    const bool ready = co_await speech->preloadAudio(word, languageOf(word));
    flashcardLog(QStringLiteral("首个单词音频准备%1，耗时 %2ms")
                     .arg(ready ? QStringLiteral("完成") : QStringLiteral("失败"))
                     .arg(Clock::current().nowMs() - started));
}

void FlashcardController::preloadFirstFewFlashcardsDuringLoading()
{
    // Takes the cards at index 1 and 2. The first card is left to ensureFirstWordAudioReady, and
    // mid returns fewer cards when the deck is shorter.
    for (const FlashcardData &card : m_flashcards.mid(1, 2)) {
        if (!card.word.isEmpty())
            m_speech->preloadAudio(card.word, languageOf(card.word));
        if (card.exampleSentence && !card.exampleSentence->isEmpty())
            m_speech->preloadAudio(*card.exampleSentence, QStringLiteral("ru"));
    }
}

// Records the judgement of the current card and starts the move to the next. Swipes less than
// fastSwipeMs apart switch to a fast mode that moves without sound; a timer restarted by each fast
// swipe ends that mode and then sees to the audio of the card reached.
void FlashcardController::handleSwipe(bool mastered)
{
    if (m_isCompleted)
        return;
    if (m_isProcessingSwipe) {
        flashcardLog(QStringLiteral("正在处理滑动，跳过重复操作"));
        return;
    }
    const qint64 now = Clock::current().nowMs();
    // The very first swipe has no earlier time to compare with and so is never fast.
    if (m_lastSwipeTime && now - *m_lastSwipeTime < fastSwipeMs) {
        if (!m_isFastSwiping) {
            // Bandwidth goes to the card the learner stops at.
            m_isFastSwiping = true;
            m_speech->cancelAllDownloads();
            m_audio->stopAudio();
            m_audio->cancelPendingAutoPlay();
        }
        if (m_fastSwipeTimer)
            m_fastSwipeTimer->stop();
    }
    // Guards against a nested call while the judgement is recorded and the move is started. The
    // move is not awaited, so the flag does not cover its pauses.
    m_isProcessingSwipe = true;
    m_lastSwipeTime = now;
    if (const std::optional<FlashcardData> card = currentFlashcard()) {
        if (mastered)
            m_stats->markAsMastered(card->id);
        else
            m_stats->markAsUnmastered(card->id);
    } else {
        flashcardLog(QStringLiteral("当前卡片为空，跳过标记"));
    }
    if (m_isFastSwiping) {
        moveToNext(true);
        // Created on the first fast swipe and reused afterwards; starting it again moves the end
        // of the fast mode to fastSwipeEndMs after the latest swipe.
        if (!m_fastSwipeTimer)
            m_fastSwipeTimer = addTimer(fastSwipeEndMs, true, [this] {
                m_isFastSwiping = false;
                // The moves made in fast mode skipped their audio, so the card where the learner
                // stopped gets it here.
                handlePendingAudioRequests();
            });
        m_fastSwipeTimer->start(fastSwipeEndMs);
    } else {
        moveToNext(false);
    }
    m_isProcessingSwipe = false;
}

// Stops the sound, pauses briefly, then advances or completes the deck. Each wait lets other
// actions run, so the controller, the deck's ticket and the position are checked again before they
// are relied on.
QCoro::Task<> FlashcardController::moveToNext(bool skipAudio)
{
    const int target = m_currentIndex + 1;
    // Stepping back leaves m_lastAudioIndex alone, so the distance shows how far the queued clips
    // are off. With the last audio at 4, going on from index 3 gives |4 - 4| = 0 and keeps the
    // queue; from index 1 it gives |2 - 4| = 2 and clears it.
    if (std::abs(target - m_lastAudioIndex) > 1) {
        flashcardLog(QStringLiteral("检测到跳转: %1 -> %2，清空预加载队列").arg(m_lastAudioIndex).arg(target));
        m_speech->clearPreloads();
    }
    const NewestWins::Ticket deck = m_deck.current();
    QPointer self = this;
    co_await m_audio->stopAudio();
    co_await Timers::sleep(moveDelayMs);
    // The completed test stops a second move still in its pause from finishing the deck twice.
    if (!self || !m_deck.isCurrent(deck) || m_isCompleted)
        co_return;
    // With 12 cards a move from index 11 completes the run. The index is read after the pause, as
    // another move may have changed it.
    if (m_currentIndex >= m_flashcards.size() - 1) {
        completeDeck();
        co_return;
    }
    setCurrentIndex(m_currentIndex + 1);
    m_lastAudioIndex = m_currentIndex;
    if (skipAudio) {
        flashcardLog(QStringLiteral("快速滑动中，跳过音频: index=%1").arg(m_currentIndex));
        co_return;
    }
    // Remembered because preparing the clip can take longer than the learner stays; if the index
    // has changed, this call must not play the old card.
    const int index = m_currentIndex;
    co_await m_audio->ensureAudioReady(m_flashcards.at(index), m_isSentenceMode);
    if (!self || !m_deck.isCurrent(deck) || m_currentIndex != index)
        co_return;
    readyNextCards(index);
    m_audio->autoPlayCurrentWord(currentFlashcard());
}

// Runs in the background on copies. The lambda captures nothing and takes parameters instead,
// because a coroutine keeps its parameters but not the captures of a temporary lambda.
void FlashcardController::readyNextCards(int index)
{
    // One after the other, so the nearest card is ready first.
    [](QPointer<FlashcardAudioService> audio, QList<FlashcardData> deck, int from) -> QCoro::Task<> {
        // Covers up to three positions and stops before the last card, so that i has a card after
        // it: with 12 cards and from 9 it visits 9 and 10.
        for (int i = from; i < from + 3 && i < deck.size() - 1; ++i) {
            if (!audio)
                co_return;
            co_await audio->preloadAndEnsureNextCardReady(deck, i);
        }
    }(m_audio, m_flashcards, index);
}

void FlashcardController::completeDeck()
{
    // Set before the record is saved, so that further swipes and moves still in their pause turn
    // back.
    setIsCompleted(true);
    if (m_isPracticeMode)
        flashcardLog(QStringLiteral("练习复习模式：跳过保存学习记录"));
    else
        m_stats->saveLearningRecord(m_isReviewMode, m_isSentenceMode, m_bookId);
    LearningCompletion::markCompleted();
}

void FlashcardController::goToPreviousCard()
{
    flashcardLog(QStringLiteral("返回上一张卡片"));
    m_audio->stopAudio();
    if (m_currentIndex <= 0)
        return;
    // The index moves first, so currentFlashcard is the card returned to, and it is that card's
    // judgement which is undone. On the first card only the sound stops.
    setCurrentIndex(m_currentIndex - 1);
    if (const std::optional<FlashcardData> card = currentFlashcard())
        m_stats->undoLastLearning(card->id);
}

// Removes a word for good after the learner confirms and the server accepts. The card is copied at
// the start, since the deck and the position can change during both waits.
QCoro::Task<> FlashcardController::slash()
{
    const std::optional<FlashcardData> card = currentFlashcard();
    if (!card) {
        ToastUtils::showInfo(QStringLiteral("当前没有单词可斩"));
        co_return;
    }
    const NewestWins::Ticket deck = m_deck.current();
    // Copied into the coroutine, so the callable stays valid while the dialog is open even if the
    // controller goes away.
    const LearningSlash::Confirmation confirm = m_confirmSlash;
    QPointer self = this;
    const std::optional<bool> confirmed = co_await confirm(card->word);
    // A dialog closed without an answer yields no value and counts as a no.
    if (!self || !confirmed.value_or(false) || !m_deck.isCurrent(deck))
        co_return;
    const VocabularyApi api(m_http);
    const bool slashed = co_await LearningSlash::send(api, m_bookId, learningMode(), card->id);
    if (!self || !slashed || !m_deck.isCurrent(deck))
        co_return;
    // Known for good: it counts as mastered in this run's record.
    m_stats->markAsMastered(card->id);
    // The learner may have moved on during the waits, so the card is looked up by id unless it is
    // still the current one. A failed search leaves at equal to the size, which ends the call
    // below.
    qsizetype at = m_currentIndex;
    if (at >= m_flashcards.size() || m_flashcards.at(at).id != card->id)
        at = std::find_if(m_flashcards.cbegin(), m_flashcards.cend(),
                 [&](const FlashcardData &entry) { return entry.id == card->id; })
            - m_flashcards.cbegin();
    if (at >= m_flashcards.size())
        co_return;
    QList<FlashcardData> cards = m_flashcards;
    cards.removeAt(at);
    // Dropped from the source words as well, or restartPractice would bring the card back.
    m_learningWords.removeIf([&](const LearningWordData &word) { return word.id == card->id; });
    setFlashcards(std::move(cards));
    if (m_flashcards.isEmpty()) {
        // The close hook sends the record.
        setIsCompleted(true);
        co_return;
    }
    // When the current card is removed, the same index shows the card that followed it. Only at
    // the end must it step back: removing index 11 of 12 leaves 11 cards and index 10.
    if (m_currentIndex >= m_flashcards.size())
        setCurrentIndex(int(m_flashcards.size()) - 1);
    m_audio->autoPlayCurrentWord(currentFlashcard());
}

QCoro::Task<> FlashcardController::restartPractice()
{
    // The first deck is still on its way: there is nothing to run again yet.
    if (isLoading()) {
        flashcardLog(QStringLiteral("已经在加载中，忽略重复请求"));
        co_return;
    }
    // Moves, slashes and audio work still waiting hold the old ticket and give up when they
    // resume.
    m_deck.drop();
    setCurrentIndex(0);
    setIsCompleted(false);
    m_stats->resetStats();
    // Makes completeDeck skip the learning record for the repeated run.
    setIsPracticeMode(true);
    if (m_learningWords.isEmpty()) {
        co_await loadFlashcards();
        co_return;
    }
    convertWordsToFlashcards();
    if (!m_flashcards.isEmpty())
        m_audio->preloadAudios(m_flashcards);
}

// Returns the session to its empty state. The ticket is dropped first, so a load still on its way
// discards its words and clears the loading flag itself.
void FlashcardController::clearAllData()
{
    m_deck.drop();
    m_learningWords.clear();
    setFlashcards({});
    setCurrentIndex(0);
    setIsCompleted(false);
    m_stats->resetStats();
    setIsPracticeMode(false);
}

// Prepares and plays the audio of the card on which a burst of fast swipes ended, then readies the
// cards after it. After each wait it checks whether that card is still shown.
QCoro::Task<> FlashcardController::handlePendingAudioRequests()
{
    if (m_isHandlingPendingAudio) {
        flashcardLog(QStringLiteral("正在处理待处理音频请求，跳过重复调用"));
        co_return;
    }
    if (m_currentIndex < 0 || m_currentIndex >= m_flashcards.size())
        co_return;
    // From here on, each exit with a living controller has to clear this flag; left set, it would
    // turn away later calls and cards reached by fast swiping would stay silent.
    m_isHandlingPendingAudio = true;
    const int index = m_currentIndex;
    const NewestWins::Ticket deck = m_deck.current();
    QPointer self = this;
    co_await m_audio->stopAudio();
    co_await Timers::sleep(100);
    if (!self)
        co_return;
    if (!stillAt(deck, index, {})) {
        m_isHandlingPendingAudio = false;
        co_return;
    }
    const FlashcardData card = *currentFlashcard();
    co_await m_audio->ensureAudioReady(card, m_isSentenceMode);
    if (!self)
        co_return;
    // The word is compared as well as the index, because slash can put another card at the same
    // index without dropping the deck's ticket.
    if (!stillAt(deck, index, card.word)) {
        flashcardLog(QStringLiteral("音频准备期间卡片已变化，取消播放"));
        m_isHandlingPendingAudio = false;
        co_return;
    }
    if (m_speech->autoPlay()) {
        co_await m_audio->stopAudio();
        co_await Timers::sleep(50);
        if (!self)
            co_return;
        if (stillAt(deck, index, card.word))
            co_await m_audio->playWordAudio(card, m_isSentenceMode);
        else
            flashcardLog(QStringLiteral("播放前卡片已变化，取消播放"));
        if (!self)
            co_return;
    } else {
        flashcardLog(QStringLiteral("自动播放已禁用，跳过播放"));
    }
    if (stillAt(deck, index, {})) {
        // Not awaited, so the flag below is cleared while this goes on. The deck is passed as a
        // copy, and the controller is checked before each use.
        [](QPointer<FlashcardController> controller, QList<FlashcardData> deckCards, int from,
            bool sentence) -> QCoro::Task<> {
            // From index 4 this prepares cards 5 and 6 in turn before readyNextCards takes over.
            for (int i = from + 1; i <= from + 2 && i < deckCards.size(); ++i) {
                if (!controller)
                    co_return;
                co_await controller->audio().ensureAudioReady(deckCards.at(i), sentence);
            }
            if (controller)
                controller->readyNextCards(from);
        }(this, m_flashcards, index, m_isSentenceMode);
    } else {
        flashcardLog(QStringLiteral("后台请求时索引已变化，取消后续请求"));
    }
    m_isHandlingPendingAudio = false;
}

// Tells a resumed coroutine whether its card is still the current one. A null word, as passed by
// {}, skips the text comparison, while an empty but non-null string would still be compared.
bool FlashcardController::stillAt(NewestWins::Ticket deck, int index, const QString &word) const
{
    const std::optional<FlashcardData> card = currentFlashcard();
    return m_deck.isCurrent(deck) && m_currentIndex == index && (word.isNull() || (card && card->word == word));
}
