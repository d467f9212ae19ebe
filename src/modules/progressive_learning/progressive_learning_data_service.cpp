#include "progressive_learning_data_service.h"

#include "domain/learning/learning_completion.h"
#include "domain/learning/vocabulary_api.h"
#include "logging/log_utils.h"
#include "widgets/toast_utils.h"

#include <QSet>

namespace {
const QString progressiveLearningDataServiceTag = QStringLiteral("ProgressiveLearningDataService");

void progressiveDataLog(const QString &message)
{
    LogUtils::printLog(progressiveLearningDataServiceTag, message);
}
} // namespace

ProgressiveLearningDataService::ProgressiveLearningDataService(
    HttpUtils *http, QRandomGenerator *random, QObject *parent)
    : QObject(parent),
      m_api(std::make_unique<VocabularyApi>(http)),
      m_http(http),
      m_random(random ? random : QRandomGenerator::global())
{ }

ProgressiveLearningDataService::~ProgressiveLearningDataService() = default;

void ProgressiveLearningDataService::setEmptyReason(std::optional<LearningEmptyReason> reason)
{
    if (m_emptyReason == reason)
        return;
    m_emptyReason = reason;
    Q_EMIT emptyReasonChanged();
}

QCoro::Task<std::optional<QList<LearningWordData>>> ProgressiveLearningDataService::loadLearningWords(
    int dailyGoal, bool isReviewMode, QString vocabularyBookId)
{
    setEmptyReason(std::nullopt);
    QPointer self = this;
    const VocabularyApi &api = *m_api;
    const ApiResult<LearningWordsResponse> result
        = co_await api.getLearningWords(dailyGoal, learningMode, isReviewMode, vocabularyBookId);
    if (!self)
        co_return std::nullopt;
    if (result.isSuccess()) {
        const LearningWordsResponse *data = result.data();
        if (!data || data->words.isEmpty()) {
            setEmptyReason(LearningEmptyReason::noLearningContent);
            co_return std::nullopt;
        }
        QList<LearningWordData> words = data->words;
        co_return words;
    }
    if (result.hasCode(400))
        setEmptyReason(LearningEmptyReason::dailyGoalCompleted);
    else if (result.hasCode(2302))
        setEmptyReason(LearningEmptyReason::noReviewContent);
    else
        setEmptyReason(LearningEmptyReason::unknown);
    const QString message = result.message();
    progressiveDataLog(QStringLiteral("加载学习单词失败: code=") + result.codeText() + QStringLiteral(", message=")
        + (message.isEmpty() ? QStringLiteral("加载学习内容失败") : message));
    co_return std::nullopt;
}

ProgressiveGroupList ProgressiveLearningDataService::createGroups(
    const QList<LearningWordData> &words, int wordsPerGroup) const
{
    const qsizetype size = wordsPerGroup > 0 ? wordsPerGroup : ProgressiveSettings::defaultWordsPerGroup;
    ProgressiveGroupList groups;
    groups.reserve((words.size() + size - 1) / size);
    for (qsizetype start = 0; start < words.size(); start += size) {
        ProgressiveWordList entries;
        entries.reserve(std::min(size, words.size() - start));
        for (qsizetype i = start; i < std::min(start + size, words.size()); ++i)
            entries.append(ProgressiveLearningWord::fresh(words.at(i)));
        groups.append(std::make_shared<ProgressiveLearningGroup>(std::move(entries), m_random));
    }
    return groups;
}

bool ProgressiveLearningDataService::isWordCorrectlyAnswered(const ProgressiveLearningWord &word)
{
    if (!word.userChoice)
        return false;
    if (*word.userChoice != UserChoice::unknown)
        return true;
    return word.multipleChoiceCorrect != false && word.spellingCorrect != false && word.matchingCorrect != false;
}

LearningRecordBatch ProgressiveLearningDataService::learningRecord(
    const ProgressiveGroupList &groups, bool isReviewMode, const QString &vocabularyBookId)
{
    LearningRecordBatch batch {vocabularyBookId, learningMode, {}, {}, isReviewMode};
    QSet<QString> seen;
    for (const ProgressiveGroupPtr &group : groups) {
        for (const ProgressiveWordPtr &word : group->words) {
            // Only heard or filled in: not part of the record.
            if (!word->userChoice && !word->multipleChoiceCorrect && !word->spellingCorrect && !word->matchingCorrect)
                continue;
            const QString &id = word->wordData.id;
            if (id.isEmpty() || seen.contains(id))
                continue;
            seen.insert(id);
            batch.wordIds.append(id);
            batch.correctList.append(isWordCorrectlyAnswered(*word));
        }
    }
    return batch;
}

LearningRecordSaveService *ProgressiveLearningDataService::saver()
{
    return LearningRecordSaveService::sharedOr(m_ownSaver, m_http, this);
}

QCoro::Task<bool> ProgressiveLearningDataService::saveLearningRecord(
    ProgressiveGroupList groups, bool isReviewMode, QString vocabularyBookId)
{
    LearningRecordBatch batch = learningRecord(groups, isReviewMode, vocabularyBookId);
    if (batch.wordIds.isEmpty()) {
        progressiveDataLog(QStringLiteral("没有需要保存的学习记录"));
        co_return false;
    }
    // The service outlives the page; a record the server never answered stays with it.
    QPointer<LearningRecordSaveService> owner = saver();
    const ApiResult<bool> result = co_await owner->saveOrKeep(std::move(batch));
    if (LearningRecordSaveService::stored(result)) {
        ToastUtils::showSuccess(QStringLiteral("学习进度已保存"));
        co_return true;
    }
    if (!result.answered()) {
        LogUtils::printLog(progressiveLearningDataServiceTag,
            QStringLiteral("保存学习记录异常: ") + result.failureText(QStringLiteral("未知错误")),
            QStringLiteral("ProgressiveLearningDataService.saveLearningRecord"), LogLevel::Error);
        co_return false;
    }
    progressiveDataLog(QStringLiteral("学习记录保存失败: ") + result.failureText(QStringLiteral("未知错误")));
    ToastUtils::showWarning(QStringLiteral("学习进度保存失败，但不影响学习"));
    co_return false;
}

void ProgressiveLearningDataService::refreshVocabularyData(const QString &vocabularyBookId)
{
    if (LearningCompletion::hasBookRefresh()) {
        if (!vocabularyBookId.isEmpty())
            LearningCompletion::refreshBook(vocabularyBookId);
        return;
    }
    LearningCompletion::markCompleted();
}
