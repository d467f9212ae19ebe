/*
 * Posts a word book's id to the store and decodes the answer as plain JSON.
 */
#include "vocabulary_store_api.h"

#include "base/model/model_factories.h"

QCoro::Task<ApiResult<Json>> VocabularyStoreApi::addWordbook(const QString &wordbookId) const
{
    return post<Json>(QStringLiteral("/api/wordbooks/add"), Json{{"wordbookId", toStdString(wordbookId)}},
                      &AddWordbookModelFactory::fromJson);
}
