/*
 * Turns the answers of the learning endpoints into study-plan records and gathers batches into one
 * word list. `getWords` and `getUserWordbooks` each await one request and convert it through
 * `pageOf` or `booksOf`, while `allWords` repeats `getWords` for as long as the pager gives
 * another request. Each round sends the same body, so progress is measured by ids not held yet,
 * not by page number.
 */
#include "study_plan_api.h"

#include "domain/learning/vocabulary_api.h"
#include "logging/log_utils.h"

#include <QSet>

namespace {
const QString studyPlanApiTag = QStringLiteral("StudyPlanApi");

TodayWordsPage pageOf(const LearningWordsResponse &batch)
{
    TodayWordsPage page;
    for (const LearningWordData &word : batch.words)
        page.items.append(TodayWordDto::fromLearningWord(word));
    page.total = batch.totalCount;
    return page;
}

QList<WordbookBrief> booksOf(const QList<LearningRecordBean> &records)
{
    QList<WordbookBrief> books;
    for (const LearningRecordBean &record : records) {
        if (std::optional<WordbookBrief> brief = WordbookBrief::fromLearningRecord(record))
            books.append(*brief);
    }
    return books;
}
} // namespace

QCoro::Task<ApiResult<TodayWordsPage>> StudyPlanApi::getWords(QString bookId, bool review, QString mode, int page,
                                                              int goal) const
{
    LogUtils::printLog(studyPlanApiTag,
        u"请求" + (review ? QStringLiteral("复习词") : QStringLiteral("新学词")) + u": bookId=" + bookId + u", mode="
            + mode + u", goal=" + QString::number(goal) + u", page=" + QString::number(page));
    const VocabularyApi api(http());
    // The texts are passed by reference; `bookId` and `mode` are this coroutine's own copies, so
    // they outlast the wait.
    const ApiResult<LearningWordsResponse> answer = co_await api.getLearningWords(goal, mode, review, bookId);
    if (!answer.answered()) {
        LogUtils::printLog(studyPlanApiTag, u"getWords error: " + answer.statusText);
        co_return answer.map(&pageOf);
    }
    // An answered request may still carry no data, hence the null checks in the log below.
    const LearningWordsResponse *batch = answer.data();
    LogUtils::printLog(studyPlanApiTag,
        u"服务返回: total=" + (batch ? QString::number(batch->totalCount) : QStringLiteral("null")) + u", 本次条数="
            + QString::number(batch ? batch->words.size() : 0));
    co_return answer.map(&pageOf);
}

QCoro::Task<ApiResult<QList<WordbookBrief>>> StudyPlanApi::getUserWordbooks() const
{
    const VocabularyApi api(http());
    const ApiResult<QList<LearningRecordBean>> answer =
        co_await api.getLearningRecords(QStringLiteral("traditional"));
    if (!answer.answered())
        LogUtils::printLog(studyPlanApiTag, u"getUserWordbooks error: " + answer.statusText);
    co_return answer.map(&booksOf);
}

namespace StudyPlan {

QCoro::Task<AllWords> allWords(StudyPlanApi api, QString bookId, bool review, QString mode, int goal)
{
    QList<TodayWordDto> words;
    QSet<QString> held;
    Pager pager(Pager::defaultDistance, bounds);
    for (std::optional<Pager::Request> request = pager.first(); request; request = pager.next()) {
        const ApiResult<TodayWordsPage> answer = co_await api.getWords(bookId, review, mode, request->page, goal);
        // Only the first batch can make the whole result fail; a refusal passes on, and its words
        // are used.
        if (request->page == 1) {
            const ApiOutcome outcome = answer.outcome();
            if (outcome == ApiOutcome::Network || outcome == ApiOutcome::Timeout || outcome == ApiOutcome::Server)
                co_return AllWords{{}, true};
        }
        // A later failure without data becomes an empty page with total 0, so `added` stays 0 and
        // `short_` is false.
        const TodayWordsPage batch = answer.dataOr(TodayWordsPage{});
        qsizetype added = 0;
        for (const TodayWordDto &word : batch.items) {
            if (words.size() >= maxWords)
                break;
            // Words are told apart by id alone, so of several words with an empty id only the
            // first is kept.
            if (held.contains(word.id))
                continue;
            held.insert(word.id);
            words.append(word);
            ++added;
        }
        // Compared with the newest batch's total: 40 words held of 100 is short, 100 of 100 is
        // not.
        const bool short_ = words.size() < batch.total;
        pager.taken(*request, added, words.size(), short_);
        // Logs a stop at a limit: the last batch still brought new words, yet the total was not
        // reached.
        if (!pager.hasMore() && short_ && added > 0)
            LogUtils::printLog(studyPlanApiTag, u"服务总数 " + QString::number(batch.total) + u" 未达到，已取 "
                                                    + QString::number(words.size()) + u" 个单词，停止请求");
    }
    co_return AllWords{std::move(words), false};
}

} // namespace StudyPlan
