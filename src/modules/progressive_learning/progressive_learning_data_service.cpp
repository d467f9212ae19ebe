/*
 * Turns a loaded batch of words into the groups of a session, and the groups back into a record to
 * save. On the way in, the batch loader supplies the words or a reason for having none, and the
 * words are cut into groups of fresh entries. On the way out, the rated or tested words are
 * picked, judged and handed to the save service. The groups are not kept here: the caller holds
 * them and passes them back. The empty reason describes the latest load, so read it once that load
 * has finished.
 */
#include "progressive_learning_data_service.h"

#include "domain/learning/learning_batch_loader.h"
#include "domain/learning/learning_completion.h"
#include "logging/log_utils.h"

#include <QSet>

namespace {
const QString progressiveLearningDataServiceTag = QStringLiteral("ProgressiveLearningDataService");

void progressiveDataLog(const QString &message)
{
    LogUtils::printLog(progressiveLearningDataServiceTag, message);
}
} // namespace

// Without a generator the global one is used. The pointer is not owned, so a generator passed in
// must outlive this service.
ProgressiveLearningDataService::ProgressiveLearningDataService(
    HttpUtils *http, QRandomGenerator *random, QObject *parent)
    : QObject(parent),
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

// Returns nullopt both for a failed load and for an empty one; the empty reason tells them apart.
// The book id is taken by value, since a reference could dangle while the load is awaited.
QCoro::Task<std::optional<QList<LearningWordData>>> ProgressiveLearningDataService::loadLearningWords(
    int dailyGoal, bool isReviewMode, QString vocabularyBookId)
{
    // Clears the reason of the previous load, so it cannot be taken for this one's.
    setEmptyReason(std::nullopt);
    QPointer self = this;
    const LearningBatchLoader loader(m_http, LearningBatchLoader::Rules::progressive());
    const LearningBatchRequest request{vocabularyBookId, learningMode, dailyGoal, isReviewMode};
    LearningBatchLoader::Batch batch = co_await loader.load(request);
    if (!self)
        co_return std::nullopt;
    setEmptyReason(batch.emptyReason);
    if (!batch.hasWords())
        co_return std::nullopt;
    QList<LearningWordData> words = std::move(batch.words);
    co_return words;
}

ProgressiveGroupList ProgressiveLearningDataService::createGroups(
    const QList<LearningWordData> &words, int wordsPerGroup) const
{
    // Zero or a negative size would break the division and the loop step below, so the default
    // takes its place.
    const qsizetype size = wordsPerGroup > 0 ? wordsPerGroup : ProgressiveSettings::defaultWordsPerGroup;
    ProgressiveGroupList groups;
    // Rounds up: 23 words in groups of 5 give (23 + 4) / 5 = 5 groups, the last holding 3 words.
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

// A word never rated is not correct, and one rated anything but unknown is correct whatever the
// exercises gave. For an unknown word the exercises decide.
bool ProgressiveLearningDataService::isWordCorrectlyAnswered(const ProgressiveLearningWord &word)
{
    if (!word.userChoice)
        return false;
    if (*word.userChoice != UserChoice::unknown)
        return true;
    // An exercise not taken is an empty optional, which differs from false, so only an actual
    // wrong answer fails the word.
    return word.multipleChoiceCorrect != false && word.spellingCorrect != false && word.matchingCorrect != false;
}

// wordIds and correctList run in parallel: each id is appended together with its verdict, and the
// two must stay the same length.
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
            // The first entry of an id wins: ids a, b, a give a, b with the verdict of the first
            // a.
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
    // Built before the first await, so a restart that resets the groups later cannot change what
    // is saved.
    LearningRecordBatch batch = learningRecord(groups, isReviewMode, vocabularyBookId);
    if (batch.wordIds.isEmpty()) {
        progressiveDataLog(QStringLiteral("没有需要保存的学习记录"));
        co_return false;
    }
    // The service outlives the page; a record the server never answered stays with it.
    const QPointer<LearningRecordSaveService> owner = saver();
    const ApiResult<bool> result = co_await LearningCompletion::saveAndRefresh(owner, std::move(batch));
    // Nothing after the await touches this object, which may have gone with its page.
    co_return LearningRecordSaveService::stored(result);
}
