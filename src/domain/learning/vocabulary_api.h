#pragma once

#include "base/api_client.h"
#include "domain/learning/learning_record_bean.h"
#include "domain/learning/learning_words_response.h"
#include "domain/wordbook/wordbook_words.h"

#include <QList>
#include <QStringList>

#include <optional>

// Learning records and learning words of the application server. Modes are
// the wire names of LearningMode.
class VocabularyApi : public ApiClient
{
public:
    using ApiClient::ApiClient;

    // POST "/api/learning/records" {"learningMode"}: the learner's books in that mode.
    QCoro::Task<ApiResult<QList<LearningRecordBean>>> getLearningRecords(const QString &learningMode) const;
    // POST "/api/learning/words" {"wordbookId", "learningMode", "learningGoal", "review"}.
    QCoro::Task<ApiResult<LearningWordsResponse>> getLearningWords(int learningGoal, const QString &learningMode,
                                                                   bool review, const QString &wordbookId) const;
    // POST "/api/learning/updateRecords"; the data is true when the server stored them.
    QCoro::Task<ApiResult<bool>> updateLearningRecords(const QList<bool> &correctList, const QString &learningMode,
                                                       bool review, const QStringList &wordIds,
                                                       const QString &wordbookId) const;
    // POST "/api/learning/slashWords" {"wordbookId", "learningMode", "wordIds"}: words the learner knows already.
    QCoro::Task<ApiResult<Ack>> slashWords(const QString &wordbookId, const QString &learningMode,
                                           const QStringList &wordIds) const;
    // POST "/api/wordbooks/words" {"wordbookId", "page", "pageSize"[, "keyword"]}: one page of the book's
    // words (Lenient: only a code other than 2000 refuses); none when the answer has no "data".
    QCoro::Task<ApiResult<std::optional<WordbookWordsResponse>>> getWordbookWords(
        const QString &wordbookId, int page, int pageSize, const std::optional<QString> &keyword = std::nullopt) const;
    // POST "/api/wordbooks/delete" {"wordbookId"}: takes the book out of the learning plan.
    QCoro::Task<ApiResult<Ack>> deleteWordbook(const QString &wordbookId) const;
};
