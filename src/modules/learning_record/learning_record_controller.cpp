/*
 * Keeps a paged, filterable list of learned words together with one current index into it. The
 * list model does the paging and calls back into loadPage for a page, which builds the request
 * from the filters and turns the answer into rows. The filter setters change their fields first,
 * then emit filtersChanged and ask for a fresh load, so both bindings and request see the new
 * values. Count changes in the model are passed on as this controller's own signals, because the
 * current word depends on the loaded rows as well as on the index. The date texts are all measured
 * against the app's Clock.
 */
#include "learning_record_controller.h"

#include "base/sp_service.h"
#include "framework/clock.h"
#include "logging/log_utils.h"
#include "modules/learning_record/learning_record_api.h"
#include "modules/learning_record/learning_record_format.h"
#include "speech/speech_port.h"
#include "widgets/feedback/feedback_sheets.h"

namespace {
const QString learningRecordControllerTag = QStringLiteral("LearningRecordController");

void log(const QString &message)
{
    LogUtils::printLog(learningRecordControllerTag, message);
}

QDateTime now()
{
    return QDateTime::fromMSecsSinceEpoch(Clock::current().nowMs());
}
} // namespace

LearningRecordController::LearningRecordController(HttpUtils *http) : m_http(http)
{
    // The model has no source of pages until this is set, so it comes before any load; onInit
    // starts the first one.
    m_words.setLoader([this](int page) { return loadPage(page); });
    // More comes when the list nears its end or the pager has few words ahead.
    m_words.setFetchOnScroll(false);
    // hasNextWord and currentWord are notified by currentWordChanged but also depend on the row
    // count, hence both signals. At index 19 of 20 words hasNextWord is false; when a second page
    // makes it 40 it turns true although the index never moved.
    connect(&m_words, &ListModelBase::countChanged, this, [this] {
        Q_EMIT learnedWordsChanged();
        Q_EMIT currentWordChanged();
    });
}

void LearningRecordController::onInit()
{
    BaseController::onInit();
    log(QStringLiteral("onInit: Controller initialized"));
    // Without a store the preference keeps its default and translations stay visible.
    if (const SpService *store = SpService::to())
        setHideTranslation(storedHideTranslation.read(store));
    startFreshLoad();
}

std::optional<LearnedWordDto> LearningRecordController::getCurrentWord() const
{
    // Index 0 over an empty list is the normal state before the first page arrives, and a reload
    // leaves the index as it was, so the upper bound matters as much as the lower one. Callers get
    // nullopt instead of an out-of-range read.
    if (m_currentWordIndex < 0 || m_currentWordIndex >= wordCount())
        return std::nullopt;
    return m_words.at(m_currentWordIndex);
}

QVariant LearningRecordController::currentWordValue() const
{
    const std::optional<LearnedWordDto> word = getCurrentWord();
    return word ? QVariant::fromValue(*word) : QVariant();
}

QVariant LearningRecordController::selectedLearningModeValue() const
{
    // An invalid variant stands for all modes; setLearningMode maps it back to nullopt.
    return m_learningMode ? QVariant(*m_learningMode) : QVariant();
}

QCoro::Task<> LearningRecordController::loadLearnedWords(bool isLoadMore)
{
    if (!isLoadMore)
        co_await m_words.reload(); // drops the answers still on their way
    else if (m_words.hasMore())
        co_await m_words.loadNextPage();
}

QCoro::Task<Result<ListPage<LearnedWordDto>>> LearningRecordController::loadPage(int page)
{
    using Page = ListPage<LearnedWordDto>;
    LearnedWordsRequestDto request;
    request.learningMode = m_learningMode;
    request.masteredOnly = m_masteredOnly;
    request.reviewOnly = m_reviewOnly;
    request.page = page;
    request.pageSize = pageSize;

    // The controller can be destroyed while the request runs. Everything the request needs is
    // copied before the await, and no member is touched after it until self has been checked.
    QPointer self = this;
    const LearningRecordApi api(m_http);
    const ApiResult<LearnedWordsResponseDto> result = co_await api.getLearnedWords(request);
    if (!self)
        co_return Result<Page>::failure(QString());
    // A failed result and a successful one without data both end up as a null answer and give the
    // same message.
    const LearnedWordsResponseDto *answer = result.isSuccess() ? result.data() : nullptr;
    if (!answer)
        co_return Result<Page>::failure(QStringLiteral("加载失败，请重试"));
    Page loaded{answer->learnedWords, answer->hasNext};
    // The total is set in a callback, not here, so that it changes with a page the list takes and
    // not with an answer that merely arrived. held is computed now, before the new words join the
    // list: 20 words held and 20 arriving out of 45 log as 40/45.
    loaded.taken = [this, total = answer->totalCount, held = m_words.count() + answer->learnedWords.size()] {
        setTotalCount(int(total));
        log(u"加载学习记录成功: " + QString::number(held) + u'/' + QString::number(total));
    };
    co_return loaded;
}

void LearningRecordController::setLearningModeFilter(const std::optional<QString> &mode)
{
    m_learningMode = mode;
    Q_EMIT filtersChanged();
    startFreshLoad();
}

void LearningRecordController::setLearningMode(const QVariant &mode)
{
    // Null and invalid variants both remove the mode filter; anything else is used as its string.
    setLearningModeFilter(mode.isNull() || !mode.isValid() ? std::nullopt : std::optional(mode.toString()));
}

void LearningRecordController::setMasteredOnly(bool value)
{
    m_masteredOnly = value;
    // Mastered-only and review-only exclude each other. Turning one on turns the other off, while
    // turning one off leaves the other alone. Both fields are settled before the signal, so a
    // binding never reads the two as true together.
    if (value)
        m_reviewOnly = false;
    Q_EMIT filtersChanged();
    startFreshLoad();
}

void LearningRecordController::setReviewOnly(bool value)
{
    m_reviewOnly = value;
    if (value)
        m_masteredOnly = false;
    Q_EMIT filtersChanged();
    startFreshLoad();
}

void LearningRecordController::clearFilters()
{
    // The fields are reset directly because each setter would start a load of its own; this way
    // there is one signal and one load.
    m_learningMode.reset();
    m_masteredOnly = false;
    m_reviewOnly = false;
    Q_EMIT filtersChanged();
    startFreshLoad();
}

void LearningRecordController::setCurrentWordIndex(int index)
{
    // An index out of range is ignored, not clamped. Setting the same index emits nothing, so a
    // pager that writes back the value it was just given does not loop.
    if (index < 0 || index >= wordCount() || index == m_currentWordIndex)
        return;
    m_currentWordIndex = index;
    Q_EMIT currentWordChanged();
}

bool LearningRecordController::goToNextWord()
{
    // With an empty list the right side is -1, so index 0 stops here as well.
    if (m_currentWordIndex >= wordCount() - 1)
        return false;
    ++m_currentWordIndex;
    Q_EMIT currentWordChanged();
    return true;
}

bool LearningRecordController::goToPreviousWord()
{
    if (m_currentWordIndex < 1)
        return false;
    --m_currentWordIndex;
    Q_EMIT currentWordChanged();
    return true;
}

void LearningRecordController::swipedTo(int index)
{
    setCurrentWordIndex(index);
    // With 20 words loaded, index 14 leaves 20 - 14 - 1 = 5 ahead and fetches, while index 13
    // leaves 6 and does not. The loading check keeps quick swipes from asking again while a page
    // is on its way.
    if (wordCount() - index - 1 <= swipeAheadWords && m_words.hasMore() && !m_words.loading())
        loadMore();
}

QCoro::Task<> LearningRecordController::toggleHideTranslation()
{
    // The property changes first so the page reacts at once; the stored copy is what the next
    // onInit reads.
    const bool hide = !hideTranslation();
    setHideTranslation(hide);
    storedHideTranslation.write(SpService::to(), hide);
    log(u"隐藏中文释义设置已更新: " + QString::fromLatin1(hide ? "true" : "false"));
    co_return;
}

void LearningRecordController::speak(const QString &text) const
{
    // Blank text is dropped, but any other text is passed on with its outer spaces.
    if (text.trimmed().isEmpty())
        return;
    // Not awaited: a failure stays inside the speech service.
    SpeechPort::app()->speak(text, QStringLiteral("ru"));
}

FeedbackInfo LearningRecordController::feedbackContext(const LearnedWordDto &word, const QDateTime &now)
{
    FeedbackInfo info{
        {QStringLiteral("词书"), word.wordbookTitle},
        {QStringLiteral("记忆阶段"), QString::number(word.memoryStage)},
        {QStringLiteral("掌握状态"), word.isMastered ? QStringLiteral("已掌握") : QStringLiteral("学习中")},
        {QStringLiteral("学习模式"), LearningRecordFormat::modeText(word.learningMode)},
    };
    // Difficulty and last-learned date are optional in a word. Their rows are added only when
    // there is a value, so the sheet shows no blank entries.
    if (word.difficulty)
        info.append({QStringLiteral("难度"), LearningRecordFormat::difficultyText(*word.difficulty)});
    if (word.lastLearnedAt)
        info.append({QStringLiteral("最后学习"), LearningRecordFormat::pageDate(*word.lastLearnedAt, now)});
    return info;
}

void LearningRecordController::showFeedback() const
{
    const std::optional<LearnedWordDto> word = getCurrentWord();
    if (!word)
        return;
    WordFeedbackBottomSheet::show({.word = word->word,
                                   .translation = word->translation,
                                   .wordId = word->wordId,
                                   .pronunciation = word->pronunciation.value_or(QString()),
                                   .additionalInfo = feedbackContext(*word, now())});
}

QString LearningRecordController::pageDateText(const QDateTime &date) const
{
    return date.isValid() ? LearningRecordFormat::pageDate(date, now()) : QString();
}

QString LearningRecordController::reviewDateText(const QDateTime &date) const
{
    return date.isValid() ? LearningRecordFormat::aheadDate(date, now()) : QString();
}

QString LearningRecordController::cardDateText(const QDateTime &date) const
{
    // No validity check is needed here, unlike in the two methods above: cardDate itself gives an
    // empty text for a missing date.
    return LearningRecordFormat::cardDate(date, now());
}

QString LearningRecordController::difficultyText(const QString &difficulty) const
{
    return LearningRecordFormat::difficultyText(difficulty);
}

QString LearningRecordController::modeText(const QString &mode) const
{
    return LearningRecordFormat::modeText(mode);
}

QString LearningRecordController::shortModeText(const QString &mode) const
{
    return LearningRecordFormat::shortModeText(mode);
}

bool LearningRecordController::isRuzezonWord(const QString &word) const
{
    return LearningRecordFormat::isRuzezonWord(word);
}
