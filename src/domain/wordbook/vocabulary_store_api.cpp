/*
 * Posts to the two store endpoints and returns the answers unjudged. Adding a book goes through
 * postOnce and reading the catalogue through post; both use the strict envelope.
 */
#include "vocabulary_store_api.h"

#include "base/model/model_factories.h"
#include "domain/wordbook/wordbook_decoders.h"

QCoro::Task<ApiResult<Ack>> VocabularyStoreApi::addWordbook(const QString &wordbookId) const
{
    return postOnce(QStringLiteral("/api/wordbooks/add"), Json{{"wordbookId", toStdString(wordbookId)}},
                Envelope::strict(&AckModelFactory::fromJson));
}

QCoro::Task<ApiResult<QList<WordbooksBean>>> VocabularyStoreApi::allWordbooks() const
{
    return post(QStringLiteral("/api/wordbooks/allWordbooks"), Json::object(),
                Envelope::strict(&WordbookModelFactory::fromJson));
}
