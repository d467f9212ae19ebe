/*
 * Fetches learning records and word batches, and reports how the learner did on a batch. Each
 * method posts one JSON body and names the result type and the factory that decodes the answer.
 * Arguments go out as given, without checks.
 */
#include "vocabulary_api.h"

#include "base/model/model_factories.h"

QCoro::Task<ApiResult<QList<LearningRecordBean>>> VocabularyApi::getLearningRecords(const QString &learningMode) const
{
    return post<QList<LearningRecordBean>>(QStringLiteral("/api/learning/records"),
                                           Json{{"learningMode", toStdString(learningMode)}},
                                           &LearningRecordsModelFactory::fromJson);
}

// The goal and the review flag are sent as a JSON number and boolean, not as text.
QCoro::Task<ApiResult<LearningWordsResponse>> VocabularyApi::getLearningWords(int learningGoal,
                                                                              const QString &learningMode, bool review,
                                                                              const QString &wordbookId) const
{
    Json body{{"wordbookId", toStdString(wordbookId)},
              {"learningMode", toStdString(learningMode)},
              {"learningGoal", learningGoal},
              {"review", review}};
    return post<LearningWordsResponse>(QStringLiteral("/api/learning/words"), std::move(body),
                                       &LearningWordsModelFactory::fromJson);
}

QCoro::Task<ApiResult<bool>> VocabularyApi::updateLearningRecords(const QList<bool> &correctList,
                                                                  const QString &learningMode, bool review,
                                                                  const QStringList &wordIds,
                                                                  const QString &wordbookId) const
{
    // Starts as an explicit array because a default Json is null; an empty list is thus sent as
    // [].
    Json ids = Json::array();
    for (const QString &id : wordIds)
        ids.push_back(toStdString(id));
    // A separate array in the caller's order, and the lengths are not compared here. Ids "a", "b"
    // with true, false go out as ["a","b"] and [true,false], so both lists must be passed in the
    // same order.
    Json correct = Json::array();
    for (bool known : correctList)
        correct.push_back(known);
    Json body{{"wordbookId", toStdString(wordbookId)},
              {"learningMode", toStdString(learningMode)},
              {"wordIds", std::move(ids)},
              {"correctList", std::move(correct)},
              {"review", review}};
    return post<bool>(QStringLiteral("/api/learning/updateRecords"), std::move(body), &BoolModelFactory::fromJson);
}
