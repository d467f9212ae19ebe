// The flashcard session's way through its deck: the load, the swipes and
// moves with their speech, the step back, the slash and the practice runs.
#include "flashcard_session.h"

#include "domain/learning/learning_batch_loader.h"
#include "domain/learning/learning_completion.h"
#include "domain/learning/learning_goal_service.h"
#include "domain/learning/learning_mode.h"
#include "domain/learning/vocabulary_api.h"
#include "framework/clock.h"
#include "logging/log_utils.h"
#include "modules/flashcard_learning/flashcard_audio_service.h"
#include "modules/flashcard_learning/flashcard_brainwash_service.h"
#include "modules/flashcard_learning/flashcard_learning_stats_service.h"
#include "speech/speech_port.h"
#include "widgets/toast_utils.h"

#include <algorithm>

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

// The three parts are kept as plain pointers and used without a null check, so they must be set
// and live at least until dispose() has run. The timeout ends a run of fast swipes: the next swipe
// is judged by its own gap again, and catchUp() does the speaking that the run left out.
FlashcardSession::FlashcardSession(Setup setup, Parts parts, QObject *parent)
    : QObject(parent), m_setup(std::move(setup)), m_stats(parts.stats), m_audio(parts.audio), m_loop(parts.loop),
      m_fastSwipeEnd(new ClockTimer(this))
{
    connect(m_fastSwipeEnd, &ClockTimer::timeout, this, [this] {
        m_isFastSwiping = false;
        catchUp();
    });
}

QString FlashcardSession::learningMode() const
{
    return LearningModes::wireName(m_setup.sentence ? LearningMode::sentenceFlashcard : LearningMode::wordFlashcard);
}

std::optional<FlashcardData> FlashcardSession::currentFlashcard() const
{
    // An empty deck keeps index 0, so the range check is what turns "no cards" into nullopt
    // instead of a read past the end.
    const int index = currentIndex();
    if (index < 0 || index >= m_flashcards.size())
        return std::nullopt;
    return m_flashcards.at(index);
}

void FlashcardSession::start()
{
    // Clearing comes before load(), which takes its deck ticket as it starts; the other way round
    // the clearing would make that load's own answer stale.
    clearAll();
    load();
    followLoop();
}

void FlashcardSession::followLoop()
{
    // The shown card follows the word the loop is speaking.
    const auto follow = [this] {
        // Mode and index arrive as two signals in no fixed order. Both run this check, so
        // whichever comes last finds both values in place, and an index outside the deck moves
        // nothing.
        const int index = m_loop->currentWordIndex();
        if (m_loop->isBrainwashMode() && index >= 0 && index < m_flashcards.size())
            setCurrentIndex(index);
    };
    connect(m_loop, &FlashcardBrainwashService::currentWordIndexChanged, this, follow);
    connect(m_loop, &FlashcardBrainwashService::isBrainwashModeChanged, this, follow);
}

void FlashcardSession::startLoop()
{
    m_loop->startBrainwash(m_flashcards, m_setup.sentence);
}

QCoro::Task<> FlashcardSession::load()
{
    if (loading()) {
        flashcardLog(QStringLiteral("已经在加载中，忽略重复请求"));
        co_return;
    }
    setLoading(true);
    setEmptyReason(std::nullopt);
    // The ticket is taken before the wait, so a restart or clearing while the request is out marks
    // its answer as belonging to an older deck.
    const NewestWins::Ticket deck = m_deck.current();
    const int limit = m_setup.review ? reviewLimit : LearningGoalService::getDailyGoal();
    const LearningBatchLoader loader(m_setup.http, flashcardRules());
    const LearningBatchRequest request{m_setup.bookId, learningMode(), limit, m_setup.review};
    // The session can be destroyed while the coroutine is suspended. After each wait the pointer
    // is tested before any member is touched, here and in the other coroutines.
    QPointer self = this;
    const LearningBatchLoader::Batch batch = co_await loader.load(request);
    if (!self)
        co_return;
    // A stale answer is thrown away, but loading still has to end: left at true, it would make
    // load() and restartPractice() turn down every later call.
    if (!m_deck.isCurrent(deck)) {
        setLoading(false);
        co_return;
    }
    if (batch.hasWords()) {
        m_learningWords = batch.words;
        buildDeck();
        if (m_flashcards.isEmpty()) {
            // Every word lacked an id or a text: nothing to show, said as such.
            ToastUtils::showInfo(QStringLiteral("暂无学习内容，请稍后再试"));
            setEmptyReason(LearningEmptyReason::noLearningContent);
            setLoading(false);
            co_return;
        }
        // The first card shows on its batch: a clip that cannot be had, or a
        // speech server that never answers, must not hold the session.
        const QList<LearningClip> readied = m_audio->readyFirstCards(m_flashcards);
        // By the time this runs the deck may have been replaced, so the ticket is tested again
        // before the preload reads m_flashcards.
        Timers::nextTurn(this, [this, deck, readied] {
            if (m_deck.isCurrent(deck))
                m_audio->preloadAudios(m_flashcards, readied);
        });
        m_audio->autoPlayFirstWord(m_flashcards.constFirst());
        setLoading(false);
        co_return;
    }
    // The switch only chooses the toast. A refusal for another reason than the two below shows
    // none and is told by the empty state alone.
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
    // The reason is set while loading is still true. FlashcardPage::bodyOf puts loading first, so
    // the page can go straight from "loading" to "empty" without passing through "noWords".
    setEmptyReason(batch.emptyReason.value_or(LearningEmptyReason::unknown));
    setLoading(false);
}

void FlashcardSession::buildDeck()
{
    if (m_learningWords.isEmpty()) {
        flashcardLog(QStringLiteral("学习单词数据为空，无法创建闪卡"));
        setFlashcards({});
        return;
    }
    // Skipped words stay in m_learningWords, so the two lists can differ in length and an index
    // into one doesn't fit the other; match them by id.
    FlashcardDeck deck = FlashcardDeck::build(m_learningWords, m_setup.sentence);
    setFlashcards(std::move(deck.cards));
    m_stats->resetStats();
    if (deck.skipped > 0)
        flashcardLog(QStringLiteral(" 警告: 有 %1 个单词因数据不完整被跳过").arg(deck.skipped));
}

void FlashcardSession::swipe(bool mastered)
{
    if (isCompleted())
        return;
    if (m_isProcessingSwipe) {
        flashcardLog(QStringLiteral("正在处理滑动，跳过重复操作"));
        return;
    }
    const qint64 now = Clock::current().nowMs();
    // With swipes at 1000, 1250 and 1600 ms, the gap of 250 starts a fast run. The gap of 350
    // isn't fast in itself, but the run's 500 ms haven't passed, so that swipe also skips its
    // audio and starts the wait again. The first swipe of a session has no earlier time and is
    // never fast.
    if (m_lastSwipeTime && now - *m_lastSwipeTime < fastSwipeMs) {
        if (!m_isFastSwiping) {
            // Bandwidth goes to the card the learner stops at.
            m_isFastSwiping = true;
            m_audio->dropEverything();
        }
        m_fastSwipeEnd->stop();
    }
    m_isProcessingSwipe = true;
    m_lastSwipeTime = now;
    // The judgement has to come before the move, since the card is looked up by the current index.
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
        m_fastSwipeEnd->start(fastSwipeEndMs);
    } else {
        moveToNext(false);
    }
    m_isProcessingSwipe = false;
}

QCoro::Task<> FlashcardSession::moveToNext(bool skipAudio)
{
    const int target = currentIndex() + 1;
    // m_lastAudioIndex is where the last move landed. From 3, a step to 4 differs by 1 and keeps
    // the preloads; after a restart from card 9 the target 1 differs by 8, so the queued clips
    // belong to cards far away and are cleared.
    if (std::abs(target - m_lastAudioIndex) > 1) {
        flashcardLog(QStringLiteral("检测到跳转: %1 -> %2，清空预加载队列").arg(m_lastAudioIndex).arg(target));
        m_audio->speech().clearPreloads();
    }
    const NewestWins::Ticket deck = m_deck.current();
    QPointer self = this;
    co_await m_audio->stopAudio();
    co_await Timers::sleep(moveDelayMs);
    // Two moves can be waiting here at once on the last card. The first completes the deck, and
    // the completed check stops the second from completing it again.
    if (!self || !m_deck.isCurrent(deck) || isCompleted())
        co_return;
    // The index is read afresh, as a step back, a slash or the loop may have changed it during the
    // waits. With 10 cards, index 9 completes the deck.
    if (currentIndex() >= m_flashcards.size() - 1) {
        completeDeck();
        co_return;
    }
    setCurrentIndex(currentIndex() + 1);
    m_lastAudioIndex = currentIndex();
    if (skipAudio) {
        flashcardLog(QStringLiteral("快速滑动中，跳过音频: index=%1").arg(currentIndex()));
        co_return;
    }
    // Preparing the audio may take a while; if the learner has moved on by then, the index differs
    // and this card is not spoken.
    const int index = currentIndex();
    co_await m_audio->ensureAudioReady(m_flashcards.at(index), m_setup.sentence);
    if (!self || !m_deck.isCurrent(deck) || currentIndex() != index)
        co_return;
    m_audio->readyNextCards(m_flashcards, index);
    m_audio->autoPlayCurrentWord(currentFlashcard());
}

void FlashcardSession::completeDeck()
{
    // Set before the save, which is started but not awaited, so the completion shows without
    // waiting for the record to be sent.
    setIsCompleted(true);
    if (isPracticeMode())
        flashcardLog(QStringLiteral("练习复习模式：跳过保存学习记录"));
    else
        m_stats->saveLearningRecord(m_setup.review, m_setup.sentence, m_setup.bookId);
    LearningCompletion::markCompleted();
}

void FlashcardSession::goToPreviousCard()
{
    flashcardLog(QStringLiteral("返回上一张卡片"));
    m_audio->stopAudio();
    if (currentIndex() <= 0)
        return;
    // The index moves first because the judgement to undo is that of the card returned to: from
    // index 3 it is card 2's, not that of the card just left.
    setCurrentIndex(currentIndex() - 1);
    if (const std::optional<FlashcardData> card = currentFlashcard())
        m_stats->undoLastLearning(card->id);
}

QCoro::Task<> FlashcardSession::slashCurrentWord()
{
    const std::optional<FlashcardData> card = currentFlashcard();
    if (!card) {
        ToastUtils::showInfo(QStringLiteral("当前没有单词可斩"));
        co_return;
    }
    const NewestWins::Ticket deck = m_deck.current();
    // The copy lives in this coroutine, so the callable outlasts a session destroyed while the
    // question is still open.
    const LearningSlash::Confirmation confirm = m_setup.confirmSlash;
    QPointer self = this;
    const std::optional<bool> confirmed = co_await confirm(card->word);
    // A question closed without an answer counts as a no.
    if (!self || !confirmed.value_or(false) || !m_deck.isCurrent(deck))
        co_return;
    const VocabularyApi api(m_setup.http);
    const bool slashed = co_await LearningSlash::send(api, m_setup.bookId, learningMode(), card->id);
    if (!self || !slashed || !m_deck.isCurrent(deck))
        co_return;
    // Known for good: it counts as mastered in this run's record.
    m_stats->markAsMastered(card->id);
    // The learner may have moved during the waits, so the card is looked for by id when it isn't
    // at the current index. If it is gone from the deck, the search ends at size() and nothing is
    // removed.
    qsizetype at = currentIndex();
    if (at >= m_flashcards.size() || m_flashcards.at(at).id != card->id)
        at = std::find_if(m_flashcards.cbegin(), m_flashcards.cend(),
                 [&](const FlashcardData &entry) { return entry.id == card->id; })
            - m_flashcards.cbegin();
    if (at >= m_flashcards.size())
        co_return;
    QList<FlashcardData> cards = m_flashcards;
    cards.removeAt(at);
    // The word leaves the source list too, or the next practice run would build its card again.
    m_learningWords.removeIf([&](const LearningWordData &word) { return word.id == card->id; });
    setFlashcards(std::move(cards));
    if (m_flashcards.isEmpty()) {
        // The close hook sends the record.
        setIsCompleted(true);
        co_return;
    }
    // The index stays, so the following card slides into the gap. Only slashing the last one needs
    // a correction: of 5 cards at index 4, 4 remain and the index becomes 3.
    if (currentIndex() >= m_flashcards.size())
        setCurrentIndex(int(m_flashcards.size()) - 1);
    m_audio->autoPlayCurrentWord(currentFlashcard());
}

QCoro::Task<> FlashcardSession::restartPractice()
{
    // The first deck is still on its way: there is nothing to run again yet.
    if (loading()) {
        flashcardLog(QStringLiteral("已经在加载中，忽略重复请求"));
        co_return;
    }
    // Moves and catch-ups still waiting hold the old ticket and stop at their next check, so none
    // of them shifts the index reset below.
    m_deck.drop();
    setCurrentIndex(0);
    setIsCompleted(false);
    m_stats->resetStats();
    setIsPracticeMode(true);
    if (m_learningWords.isEmpty()) {
        co_await load();
        co_return;
    }
    buildDeck();
    if (!m_flashcards.isEmpty())
        m_audio->preloadAudios(m_flashcards);
}

void FlashcardSession::clearAll()
{
    m_deck.drop();
    m_learningWords.clear();
    // The deck is emptied before the index returns to 0, so a listener to the index finds no card
    // rather than the old first one.
    setFlashcards({});
    setCurrentIndex(0);
    setIsCompleted(false);
    m_stats->resetStats();
    setIsPracticeMode(false);
}

void FlashcardSession::saveBeforeLeaving()
{
    if (!isPracticeMode())
        m_stats->saveLearningRecord(m_setup.review, m_setup.sentence, m_setup.bookId);
}

void FlashcardSession::dispose()
{
    m_deck.drop();
    m_fastSwipeEnd->stop();
    // Disconnected before the loop is stopped, so its last changes no longer move the shown card.
    disconnect(m_loop, nullptr, this, nullptr);
    if (m_loop->isBrainwashMode())
        m_loop->stopBrainwash();
    m_audio->speech().stop();
    if (isPracticeMode()) {
        flashcardLog(QStringLiteral("练习复习模式：跳过保存学习记录（页面退出）"));
    } else if (m_stats->hasUnsent()) {
        if (!isCompleted())
            flashcardLog(QStringLiteral("页面退出时保存学习记录"));
        m_stats->saveOnLeaving(m_setup.review, m_setup.sentence, m_setup.bookId);
    }
}

QCoro::Task<> FlashcardSession::catchUp()
{
    if (m_isCatchingUp) {
        flashcardLog(QStringLiteral("正在处理待处理音频请求，跳过重复调用"));
        co_return;
    }
    if (currentIndex() < 0 || currentIndex() >= m_flashcards.size())
        co_return;
    m_isCatchingUp = true;
    const int index = currentIndex();
    const NewestWins::Ticket deck = m_deck.current();
    const bool sentence = m_setup.sentence;
    QPointer self = this;
    co_await m_audio->stopAudio();
    co_await Timers::sleep(catchUpDelayMs);
    if (!self)
        co_return;
    // No word is passed since none has been read yet; deck and index alone decide. Each early
    // return with the session alive must clear m_isCatchingUp, or later catch-ups would be turned
    // away.
    if (!stillAt(deck, index, {})) {
        m_isCatchingUp = false;
        co_return;
    }
    const FlashcardData card = *currentFlashcard();
    co_await m_audio->ensureAudioReady(card, sentence);
    if (!self)
        co_return;
    // The word is compared as well because a slash keeps both the ticket and often the index while
    // another card moves into the place.
    if (!stillAt(deck, index, card.word)) {
        flashcardLog(QStringLiteral("音频准备期间卡片已变化，取消播放"));
        m_isCatchingUp = false;
        co_return;
    }
    if (m_audio->speech().autoPlay()) {
        co_await m_audio->stopAudio();
        co_await Timers::sleep(catchUpPlayDelayMs);
        if (!self)
            co_return;
        if (stillAt(deck, index, card.word))
            co_await m_audio->playWordAudio(card, sentence);
        else
            flashcardLog(QStringLiteral("播放前卡片已变化，取消播放"));
        if (!self)
            co_return;
    } else {
        flashcardLog(QStringLiteral("自动播放已禁用，跳过播放"));
    }
    // The following cards are made ready even when auto-play is off, provided the learner is still
    // at this card.
    if (stillAt(deck, index, {}))
        m_audio->readyCardsAfter(m_flashcards, index, sentence);
    else
        flashcardLog(QStringLiteral("后台请求时索引已变化，取消后续请求"));
    m_isCatchingUp = false;
}

bool FlashcardSession::stillAt(NewestWins::Ticket deck, int index, const QString &word) const
{
    const std::optional<FlashcardData> card = currentFlashcard();
    // Only a null string skips the comparison; an empty but non-null word is compared like any
    // other.
    return m_deck.isCurrent(deck) && currentIndex() == index && (word.isNull() || (card && card->word == word));
}

void FlashcardSession::setFlashcards(QList<FlashcardData> cards)
{
    // The index is not adjusted here: a caller that shortens the deck has to bring it back into
    // range itself, as slashCurrentWord() does.
    m_flashcards = std::move(cards);
    Q_EMIT flashcardsChanged();
}

void FlashcardSession::setEmptyReason(std::optional<LearningEmptyReason> reason)
{
    if (m_emptyReason == reason)
        return;
    m_emptyReason = reason;
    Q_EMIT emptyReasonChanged();
}
