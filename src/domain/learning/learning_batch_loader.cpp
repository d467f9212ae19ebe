/*
 * Fetches a batch of words and sorts the answer into either words or a reason for having none.
 * load() makes the request and logs an empty outcome; read() does the sorting without any I/O, so
 * it can be applied to an answer by itself. Its checks run from transport to envelope to business
 * code, and the first that matches decides.
 */
#include "learning_batch_loader.h"

#include "logging/log_utils.h"

namespace {
const QString learningBatchLoaderTag = QStringLiteral("LearningBatchLoader");

// Always sets a reason, which is what makes hasWords() false for the batch.
LearningBatchLoader::Batch learningBatchNoWords(
    LearningEmptyReason reason, LearningBatchLoader::Failure failure, QString message = {})
{
    return {{}, reason, failure, std::move(message)};
}
} // namespace

QCoro::Task<LearningBatchLoader::Batch> LearningBatchLoader::load(LearningBatchRequest request) const
{
    const VocabularyApi api = m_api;
    const Rules rules = m_rules;
    const ApiResult<LearningWordsResponse> result
        = co_await api.getLearningWords(request.goal, request.mode, request.review, request.bookId);
    Batch batch = read(result, request.review, rules);
    if (!batch.hasWords()) {
        LogUtils::printLog(learningBatchLoaderTag,
            QStringLiteral("加载学习单词失败: mode=%1, status=%2, code=%3, message=%4")
                .arg(request.mode,
                    result.statusCode ? QString::number(*result.statusCode) : result.statusText,
                    result.codeText(), result.message()));
    }
    co_return batch;
}

LearningBatchLoader::Batch LearningBatchLoader::read(
    const ApiResult<LearningWordsResponse> &result, bool review, Rules rules)
{
    // An absent status code also differs from 200, so a request that got no HTTP answer ends here
    // too.
    if (result.statusCode != 200)
        return learningBatchNoWords(LearningEmptyReason::unknown, Failure::unreachable);
    if (!result.body)
        return learningBatchNoWords(LearningEmptyReason::unknown, Failure::unreadable);
    if (result.isSuccess()) {
        // Missing data and an empty word list are treated alike: both fall through to the empty
        // result.
        if (const LearningWordsResponse *data = result.data(); data && !data->words.isEmpty())
            return {data->words, std::nullopt, Failure::none, {}};
        return learningBatchNoWords(LearningEmptyReason::noLearningContent, Failure::empty);
    }
    const QString message = result.message();
    // With codesBySession set, a code counts only in its own kind of session: 2302 for new words
    // fails this test and the next, and ends as otherRefusal. Without it, 2302 means nothing to
    // review in either session.
    if (result.hasCode(2302) && (!rules.codesBySession || review))
        return learningBatchNoWords(LearningEmptyReason::noReviewContent, Failure::refused, message);
    if (result.hasCode(400) && (!rules.codesBySession || !review))
        return learningBatchNoWords(LearningEmptyReason::dailyGoalCompleted, Failure::refused, message);
    return learningBatchNoWords(rules.otherRefusal, Failure::refused, message);
}
