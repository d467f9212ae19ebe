/*
 * Sends each learning or word-book request as one JSON POST through the inherited post, pairing a
 * path and a body with the decoder for the answer. The methods are const and keep nothing between
 * calls, so each stands alone. Answers go through Envelope::strict, except the page of words,
 * which is read leniently.
 */
#include "vocabulary_api.h"

#include "base/model/model_factories.h"
#include "domain/learning/learning_decoders.h"

namespace {
// Starts from Json::array(), because a default Json is null: an empty list must go out as [], not
// null. Order and repeated texts are kept.
Json textArray(const QStringList &texts)
{
    Json out = Json::array();
    for (const QString &text : texts)
        out.push_back(toStdString(text));
    return out;
}
} // namespace

QCoro::Task<ApiResult<QList<LearningRecordBean>>> VocabularyApi::getLearningRecords(const QString &learningMode) const
{
    return post(QStringLiteral("/api/learning/records"), Json{{"learningMode", toStdString(learningMode)}},
                Envelope::strict(&LearningRecordsModelFactory::fromJson));
}

QCoro::Task<ApiResult<LearningWordsResponse>> VocabularyApi::getLearningWords(int learningGoal,
                                                                              const QString &learningMode, bool review,
                                                                              const QString &wordbookId) const
{
    // Each inner pair begins with a string, so the braces build a JSON object and not an array of
    // arrays.
    Json body{{"wordbookId", toStdString(wordbookId)},
              {"learningMode", toStdString(learningMode)},
              {"learningGoal", learningGoal},
              {"review", review}};
    return post(QStringLiteral("/api/learning/words"), std::move(body),
                Envelope::strict(&LearningWordsModelFactory::fromJson));
}

QCoro::Task<ApiResult<bool>> VocabularyApi::updateLearningRecords(const QList<bool> &correctList,
                                                                  const QString &learningMode, bool review,
                                                                  const QStringList &wordIds,
                                                                  const QString &wordbookId) const
{
    // An empty list stays [] here too. The answers and wordIds travel as two separate arrays in
    // the caller's order, and their lengths are not compared here: ids [a, b] with [true, false]
    // go out as they are.
    Json correct = Json::array();
    for (bool known : correctList)
        correct.push_back(known);
    Json body{{"wordbookId", toStdString(wordbookId)},
              {"learningMode", toStdString(learningMode)},
              {"wordIds", textArray(wordIds)},
              {"correctList", std::move(correct)},
              {"review", review}};
    return post(QStringLiteral("/api/learning/updateRecords"), std::move(body),
                Envelope::strict(&BoolModelFactory::fromJson));
}

// Here wordbookId comes before learningMode, the reverse of getLearningWords and
// updateLearningRecords. Both are QString, so swapped arguments would still compile.
QCoro::Task<ApiResult<Ack>> VocabularyApi::slashWords(const QString &wordbookId, const QString &learningMode,
                                                      const QStringList &wordIds) const
{
    Json body{{"wordbookId", toStdString(wordbookId)},
              {"learningMode", toStdString(learningMode)},
              {"wordIds", textArray(wordIds)}};
    return post(QStringLiteral("/api/learning/slashWords"), std::move(body),
                Envelope::strict(&AckModelFactory::fromJson));
}

QCoro::Task<ApiResult<std::optional<WordbookWordsResponse>>> VocabularyApi::getWordbookWords(
    const QString &wordbookId, int page, int pageSize, const std::optional<QString> &keyword) const
{
    Json body{{"wordbookId", toStdString(wordbookId)}, {"page", page}, {"pageSize", pageSize}};
    // An absent keyword and an empty one mean the same: the key is left out of the body, not sent
    // as null or "".
    if (keyword && !keyword->isEmpty())
        body["keyword"] = toStdString(*keyword);
    return post(QStringLiteral("/api/wordbooks/words"), std::move(body),
                Envelope::lenient(&WordbookWordsResponse::pageOfBody));
}

QCoro::Task<ApiResult<Ack>> VocabularyApi::deleteWordbook(const QString &wordbookId) const
{
    return post(QStringLiteral("/api/wordbooks/delete"), Json{{"wordbookId", toStdString(wordbookId)}},
                Envelope::strict(&AckModelFactory::fromJson));
}
