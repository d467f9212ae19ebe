#include "study_plan_api.h"

#include "base/http_utils.h"
#include "domain/learning/vocabulary_api.h"
#include "logging/log_utils.h"

#include <QSet>

namespace {
const QString tag = QStringLiteral("StudyPlanApi");
}

StudyPlanApi::StudyPlanApi(HttpUtils *http) : m_http(http ? http : HttpUtils::instance()) {}

QCoro::Task<TodayWordsPage> StudyPlanApi::getWords(QString bookId, bool review, QString mode, int page,
                                                   int goal) const
{
    LogUtils::printLog(tag, u"请求" + (review ? QStringLiteral("复习词") : QStringLiteral("新学词")) + u": bookId="
                                + bookId + u", mode=" + mode + u", goal=" + QString::number(goal) + u", page="
                                + QString::number(page));
    const VocabularyApi api(m_http);
    const ApiResult<LearningWordsResponse> answer = co_await api.getLearningWords(goal, mode, review, bookId);
    if (!answer.statusCode) {
        LogUtils::printLog(tag, u"getWords error: " + answer.statusText);
        co_return TodayWordsPage{};
    }
    const LearningWordsResponse *batch = answer.data();
    TodayWordsPage result;
    if (batch) {
        for (const LearningWordData &word : batch->words)
            result.items.append(TodayWordDto::fromLearningWord(word));
    }
    result.total = batch ? batch->totalCount : result.items.size();
    LogUtils::printLog(tag, u"服务返回: total=" + (batch ? QString::number(batch->totalCount) : QStringLiteral("null"))
                                + u", 本次条数=" + QString::number(result.items.size()));
    co_return result;
}

QCoro::Task<QList<TodayWordDto>> StudyPlanApi::getAllWords(QString bookId, bool review, QString mode, int goal) const
{
    // The API object may go while the batches come: the loop keeps a copy.
    const StudyPlanApi api = *this;
    QList<TodayWordDto> words;
    QSet<QString> held;
    for (int page = 1;; ++page) {
        const TodayWordsPage batch = co_await api.getWords(bookId, review, mode, page, goal);
        qsizetype added = 0;
        for (const TodayWordDto &word : batch.items) {
            if (held.contains(word.id))
                continue;
            held.insert(word.id);
            words.append(word);
            ++added;
        }
        if (added == 0 || words.size() >= batch.total)
            break;
    }
    co_return words;
}

QCoro::Task<QList<WordbookBrief>> StudyPlanApi::getUserWordbooks() const
{
    const VocabularyApi api(m_http);
    const ApiResult<QList<LearningRecordBean>> answer =
        co_await api.getLearningRecords(QStringLiteral("traditional"));
    if (!answer.statusCode) {
        LogUtils::printLog(tag, u"getUserWordbooks error: " + answer.statusText);
        co_return QList<WordbookBrief>{};
    }
    QList<WordbookBrief> books;
    if (const QList<LearningRecordBean> *records = answer.data()) {
        for (const LearningRecordBean &record : *records) {
            if (std::optional<WordbookBrief> brief = WordbookBrief::fromLearningRecord(record))
                books.append(*brief);
        }
    }
    co_return books;
}
