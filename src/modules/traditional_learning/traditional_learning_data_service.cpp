/*
 * Loads a batch of words for the four-choice mode, builds a question from each, collects the
 * answers and hands them to the saver. The words sit in one list, which the questions, lookups and
 * audio preloads read. Answers sit in two parallel lists, ids and results, where the same index
 * means the same word. Both awaiting methods may outlive the object or its session, so they check
 * a QPointer, and the save also checks a generation ticket, before touching members again.
 * Clearing or resetting drops that generation and releases the save lock.
 */
#include "traditional_learning_data_service.h"

#include "base/session/user_manager.h"
#include "base/sp_service.h"
#include "domain/learning/learning_batch_loader.h"
#include "domain/learning/learning_completion.h"
#include "domain/learning/learning_record_save_service.h"
#include "domain/settings/study_settings_controller.h"
#include "framework/clock.h"
#include "framework/observable.h"
#include "framework/registry.h"
#include "logging/log_utils.h"
#include "speech/speech_port.h"
#include "widgets/toast_utils.h"

#include <QRegularExpression>

namespace {
const QString traditionalLearningDataServiceTag = QStringLiteral("TraditionalLearningDataService");
// Goes into the load request as well as the saved batch, so words and their records are filed
// under the same mode.
const QString mode = QStringLiteral("traditional");

void traditionalLearningDataServiceLog(const QString &message)
{
    LogUtils::printLog(traditionalLearningDataServiceTag, message);
}

QString dataFlagText(bool value)
{
    return value ? QStringLiteral("true") : QStringLiteral("false");
}

} // namespace


TraditionalLearningDataService::TraditionalLearningDataService(
    HttpUtils *http, std::shared_ptr<SpeechPort> speech, QObject *parent)
    : QObject(parent), m_optionsBuilder(m_distractorGenerator), m_http(http),
      m_speech(speech ? std::move(speech) : SpeechPort::app())
{
}

TraditionalLearningDataService::~TraditionalLearningDataService() = default;

void TraditionalLearningDataService::setLearningWords(QList<LearningWordData> words)
{
    m_learningWords = std::move(words);
    Q_EMIT learningWordsChanged();
}

// Removes all entries with this id and signals only if there was one. An answer already recorded
// for the word stays in the answer lists and is still saved.
void TraditionalLearningDataService::removeWord(const QString &wordId)
{
    if (m_learningWords.removeIf([&](const LearningWordData &word) { return word.id == wordId; }) > 0)
        Q_EMIT learningWordsChanged();
}

// Returns true when there are words to work with. After a false, the three flags set below tell an
// empty result from a failed request, which leaves them all off. Only an absent id is turned away
// here; an empty string goes on to the loader.
QCoro::Task<bool> TraditionalLearningDataService::loadLearningWords(std::optional<QString> bookId, int learningGoal)
{
    if (!bookId) {
        traditionalLearningDataServiceLog(QStringLiteral("词书ID为空，跳过加载学习单词"));
        co_return false;
    }
    // Cleared before the request, so a reason left by an earlier load can't be mistaken for the
    // outcome of this one.
    setIsDailyGoalCompleted(false);
    setHasNoReviewContent(false);
    setHasNoLearningContent(false);
    const qint64 started = Clock::current().nowMs();
    const bool review = isReviewMode();
    traditionalLearningDataServiceLog(QStringLiteral("开始加载学习单词: wordbookId=%1, learningGoal=%2, reviewMode=%3")
                                          .arg(*bookId)
                                          .arg(learningGoal)
                                          .arg(dataFlagText(review)));
    traditionalLearningDataServiceLog(review
            ? QStringLiteral("复习模式: 正在请求所有需要复习的单词")
            : QStringLiteral("新学模式: 正在请求新单词，学习目标: ") + QString::number(learningGoal));

    // The object can be destroyed while the request runs, so after the await no member may be
    // touched until this pointer has been checked.
    QPointer self = this;
    const LearningBatchLoader loader(m_http, LearningBatchLoader::Rules::fourChoice());
    const LearningBatchRequest request{*bookId, mode, learningGoal, review};
    const LearningBatchLoader::Batch batch = co_await loader.load(request);
    if (!self)
        co_return false;
    const qint64 tookMs = Clock::current().nowMs() - started;
    // The seconds are a whole-number division: 1999 ms is logged as 1.
    traditionalLearningDataServiceLog(QStringLiteral("API请求完成，耗时: %1ms (%2秒)").arg(tookMs).arg(tookMs / 1000));
    // The old list is replaced only when words arrived. A load that brings none leaves it alone,
    // and the practice review case below relies on that.
    if (batch.hasWords()) {
        setLearningWords(batch.words);
        preloadEarly();
        // Put off to a later turn, so the critical preload of the first word is asked for ahead of
        // the batch. It reads the word list as it stands by then.
        Timers::nextTurn(this, [this] { preloadBatch(); });
        co_return true;
    }
    // A request that failed outright returns here without setting a flag. The remaining cases go
    // on to the reason for the empty batch.
    switch (batch.failure) {
    case LearningBatchLoader::Failure::unreachable:
        ToastUtils::showError(QStringLiteral("网络请求失败，请检查网络连接"));
        co_return false;
    case LearningBatchLoader::Failure::unreadable:
        ToastUtils::showError(QStringLiteral("加载学习单词失败，请稍后重试"));
        co_return false;
    case LearningBatchLoader::Failure::empty:
        ToastUtils::showInfo(QStringLiteral("暂无学习内容，请稍后再试"));
        break;
    case LearningBatchLoader::Failure::none:
    case LearningBatchLoader::Failure::refused:
        break;
    }
    // A batch without a reason counts as unknown, which ends up as "no learning content".
    switch (batch.emptyReason.value_or(LearningEmptyReason::unknown)) {
    case LearningEmptyReason::noReviewContent:
        // In practice review the same words may be repeated though none are due, so the list still
        // held counts as a successful load.
        if (isPracticeReview() && !m_learningWords.isEmpty()) {
            traditionalLearningDataServiceLog(QStringLiteral("练习复习模式：API返回空，使用已有单词列表继续复习"));
            co_return true;
        }
        ToastUtils::showInfo(QStringLiteral("暂无到期的复习单词，稍后再来试试～"));
        setHasNoReviewContent(true);
        break;
    case LearningEmptyReason::dailyGoalCompleted:
        ToastUtils::showInfo(batch.message.isEmpty() ? QStringLiteral("此词书今日学习已完成") : batch.message);
        setIsDailyGoalCompleted(true);
        break;
    case LearningEmptyReason::noLearningContent:
    case LearningEmptyReason::unknown:
        setHasNoLearningContent(true);
        break;
    }
    co_return false;
}

// Asks for the first word and its example at critical priority, as they are needed first. The
// word's language is worked out from its text, while the example is always taken as Russian.
void TraditionalLearningDataService::preloadEarly() const
{
    if (m_learningWords.isEmpty())
        return;
    const LearningWordData &first = m_learningWords.constFirst();
    const QString language = languageOf(first.word);
    traditionalLearningDataServiceLog(
        QStringLiteral("预加载音频: ") + first.word + QStringLiteral(" (") + language + QStringLiteral(")"));
    m_speech->preload(first.word, language, TtsPreloadPriority::critical);
    if (first.exampleSentence && !first.exampleSentence->isEmpty()) {
        traditionalLearningDataServiceLog(
            QStringLiteral("预加载音频: ") + *first.exampleSentence + QStringLiteral(" (ru)"));
        m_speech->preload(*first.exampleSentence, QStringLiteral("ru"), TtsPreloadPriority::critical);
    }
}

// Queues up to two entries a word, the word itself and a non-empty example, so the logged count
// can reach twice batchPreloadWords. The first word is included again although preloadEarly has
// asked for it.
void TraditionalLearningDataService::preloadBatch() const
{
    QList<QVariantMap> entries;
    for (const LearningWordData &word : m_learningWords.mid(0, batchPreloadWords)) {
        entries.append({{QStringLiteral("text"), word.word}, {QStringLiteral("language"), languageOf(word.word)}});
        if (word.exampleSentence && !word.exampleSentence->isEmpty())
            entries.append({{QStringLiteral("text"), *word.exampleSentence}, {QStringLiteral("language"), QStringLiteral("ru")}});
    }
    if (entries.isEmpty())
        return;
    // Taken before the move, since the list's size can't be relied on afterwards.
    const qsizetype count = entries.size();
    m_speech->preloadLearningWords(std::move(entries), preloadAtOnce);
    traditionalLearningDataServiceLog(QStringLiteral("批量预加载启动: %1 个音频（前5个高优先级）").arg(count));
}

// Gives one question per word in list order, so a question's index is also its word's index until
// the list changes. A word with Cyrillic letters asks for the Chinese translation, any other for
// the Russian word. The option builder gets the whole list along with the word.
QList<LearningQuestion> TraditionalLearningDataService::convertWordsToQuestions()
{
    QList<LearningQuestion> questions;
    questions.reserve(m_learningWords.size());
    for (const LearningWordData &word : std::as_const(m_learningWords)) {
        const bool russian = hasCyrillic(word.word);
        questions.append({russian ? QStringLiteral("选择正确的中文翻译") : QStringLiteral("选择正确的俄语单词"),
                          word.word, russian ? QStringLiteral("ru") : QStringLiteral("zh"),
                          m_optionsBuilder.buildOptionsForWord(m_learningWords, word), word.id});
    }
    return questions;
}

// A negative index or one past the end gives nullopt, so an empty list gives it for any index.
std::optional<LearningWordData> TraditionalLearningDataService::getCurrentWordData(int index) const
{
    if (index < 0 || index >= m_learningWords.size())
        return std::nullopt;
    return m_learningWords.at(index);
}

QString TraditionalLearningDataService::getCurrentWordId(int index) const
{
    const std::optional<LearningWordData> word = getCurrentWordData(index);
    return word ? word->id : QString();
}

// Keeps one entry per word: a first answer is appended to both lists, a repeated one changes the
// result in place. Both lists must grow and be cleared together, or results would be saved against
// the wrong words.
void TraditionalLearningDataService::recordAnswerResult(const QString &wordId, bool isCorrect)
{
    const qsizetype at = m_answeredWordIds.indexOf(wordId);
    if (at < 0) {
        m_answeredWordIds.append(wordId);
        m_correctList.append(isCorrect);
    } else if (isReviewMode()) {
        // In review a miss sticks: wrong then right gives false && true, so false. Outside review
        // the last answer counts, and the same two answers give true.
        m_correctList[at] = m_correctList.at(at) && isCorrect;
    } else {
        m_correctList[at] = isCorrect;
    }
    traditionalLearningDataServiceLog(QStringLiteral("记录答题结果: wordId=%1, isCorrect=%2, reviewMode=%3")
                                          .arg(wordId, dataFlagText(isCorrect), dataFlagText(isReviewMode())));
    Q_EMIT answersChanged();
}

LearningRecordSaveService *TraditionalLearningDataService::saver()
{
    return LearningRecordSaveService::sharedOr(m_ownSaver, m_http, this);
}

// Sends the session's answers once. The lock stays on after a stored or unanswered save, so a
// further call is skipped. Here it is released by a refusal within the same session, by
// clearAllData or by resetForPracticeReview.
QCoro::Task<> TraditionalLearningDataService::saveLearningRecords(std::optional<QString> bookId)
{
    if (!bookId || m_answeredWordIds.isEmpty() || isPracticeReview() || isSaveLocked()) {
        traditionalLearningDataServiceLog(
            QStringLiteral("跳过保存学习记录: bookId=%1, answeredCount=%2, isPracticeReview=%3")
                .arg(bookId.value_or(QStringLiteral("null")))
                .arg(m_answeredWordIds.size())
                .arg(dataFlagText(isPracticeReview())));
        m_bookId.reset();
        co_return;
    }
    // Set before the await, so a second call made while the request runs is skipped and can't send
    // the same answers twice.
    setIsSaveLocked(true);
    m_bookId = bookId;
    // Captures the answers before the await, because clearAllData may empty the lists meanwhile
    // and keepUnsent below still needs them.
    const LearningRecordBatch batch{*bookId, mode, m_answeredWordIds, m_correctList, isReviewMode()};
    const NewestWins::Ticket session = m_sessionGeneration.current();
    QPointer self = this;
    // Guarded separately from self, because the last step uses the saver even when this object has
    // gone.
    QPointer<LearningRecordSaveService> owner = saver();
    // A batch the server never answered stays with the saver (in the store
    // too), which sends it again.
    const ApiResult<bool> result = co_await LearningCompletion::saveAndRefresh(owner, batch);
    if (LearningRecordSaveService::stored(result)) {
        if (self)
            m_bookId.reset();
        co_return;
    }
    // Kept by the saver: the session must not send it a second time.
    if (LearningRecordSaveService::unanswered(result))
        co_return;
    // Unlocking is right only for the session that sent the batch. In a later one it could release
    // a lock that belongs to that session's own save.
    if (self && m_sessionGeneration.isCurrent(session)) {
        // Refused: the session sends its answers again with its next save.
        setIsSaveLocked(false);
        co_return;
    }
    // The session was left or emptied meanwhile: nobody else holds these answers.
    if (owner)
        owner->keepUnsent(batch);
}

// Ends the session and empties words and answers alike. A save still under way is not cancelled.
void TraditionalLearningDataService::clearAllData()
{
    // Makes the ticket of a running save stale, so if that save is refused it passes its batch to
    // the saver instead of unlocking the next session.
    m_sessionGeneration.drop();
    m_answeredWordIds.clear();
    m_correctList.clear();
    m_distractorGenerator.clearSessionDistractors();
    setLearningWords({});
    setIsSaveLocked(false);
    Q_EMIT answersChanged();
    traditionalLearningDataServiceLog(QStringLiteral("所有数据已清理"));
}

// Like clearAllData, but keeps the words so that they can be gone through again. The practice flag
// then makes saveLearningRecords skip.
void TraditionalLearningDataService::resetForPracticeReview()
{
    m_sessionGeneration.drop();
    m_answeredWordIds.clear();
    m_correctList.clear();
    m_distractorGenerator.clearSessionDistractors();
    setIsSaveLocked(false);
    setIsPracticeReview(true);
    Q_EMIT answersChanged();
    traditionalLearningDataServiceLog(QStringLiteral("重置为练习复习模式，允许用户再次复习（不保存学习记录）"));
}

// Accuracy is a share of the answered words, progress a share of total. With 8 answered, 6 of them
// right, and a total of 10, that is 0.75 and 0.8. No answers gives the default value, which also
// avoids dividing by zero, and a total of 0 or less gives progress 0.
LearningStatistics TraditionalLearningDataService::getLearningStatistics(int total) const
{
    if (m_answeredWordIds.isEmpty())
        return {};
    const int answered = int(m_answeredWordIds.size());
    const int correct = int(m_correctList.count(true));
    return {answered, correct, double(correct) / double(m_correctList.size()),
        total > 0 ? double(answered) / double(total) : 0.0};
}

// Compares the exact text, case included, and returns the first match if a word occurs twice. The
// pointer leads into the word list and must not be kept across a change to it.
const LearningWordData *TraditionalLearningDataService::wordByText(const QString &word) const
{
    for (const LearningWordData &entry : m_learningWords) {
        if (entry.word == word)
            return &entry;
    }
    return nullptr;
}

// Reads the loaded batch and sends no request. An unknown word and a word without this field both
// give nullopt, as in the three lookups that follow.
std::optional<QString> TraditionalLearningDataService::getPronunciationFromAPI(const QString &word) const
{
    const LearningWordData *entry = wordByText(word);
    return entry ? entry->pronunciation : std::nullopt;
}

std::optional<QString> TraditionalLearningDataService::getPartOfSpeechFromAPI(const QString &word) const
{
    const LearningWordData *entry = wordByText(word);
    return entry ? entry->partOfSpeech : std::nullopt;
}

std::optional<QString> TraditionalLearningDataService::getExampleSentenceFromAPI(const QString &word) const
{
    const LearningWordData *entry = wordByText(word);
    return entry ? entry->exampleSentence : std::nullopt;
}

std::optional<QString> TraditionalLearningDataService::getExampleTranslationFromAPI(const QString &word) const
{
    const LearningWordData *entry = wordByText(word);
    return entry ? entry->exampleTranslation : std::nullopt;
}

// Takes the first that is present: description, explanation, a sentence made from part of speech
// and translation, then a fixed text. A description that is present but empty is still returned.
// With 名词 and 书 the made sentence reads 这是一个名词，表示"书"。
QString TraditionalLearningDataService::getExplanationFromAPI(const QString &word) const
{
    const LearningWordData *entry = wordByText(word);
    if (!entry)
        return QStringLiteral("暂无详细解释");
    if (entry->description)
        return *entry->description;
    if (entry->explanation)
        return *entry->explanation;
    if (entry->partOfSpeech)
        return QStringLiteral("这是一个") + *entry->partOfSpeech + QStringLiteral("，表示\"") + entry->translation
            + QStringLiteral("\"。");
    return QStringLiteral("暂无详细解释");
}

// This and the two settings below are read for the current user at each call; this class keeps no
// copy.
bool TraditionalLearningDataService::isSpellingStageEnabled() { return UserManager::readForCurrent(StudySettingsStore::spellingStage); }
bool TraditionalLearningDataService::isTraditionalQuestionAutoplayMuted()
{
    return UserManager::readForCurrent(StudySettingsStore::traditionalMuteQuestionAutoplay);
}
bool TraditionalLearningDataService::isSimultaneousAudioEnabled() { return UserManager::readForCurrent(StudySettingsStore::simultaneousAudio); }
