#pragma once

#include "base/api_client.h"
#include "domain/wordbook/wordbook.h"

#include <QList>

// The word-book store of the application server.
class VocabularyStoreApi : public ApiClient
{
public:
    using ApiClient::ApiClient;

    // POST "/api/wordbooks/allWordbooks" {}: the whole catalogue, grouped by the server's categories.
    QCoro::Task<ApiResult<QList<WordbooksBean>>> allWordbooks() const;

    // POST "/api/wordbooks/add" {"wordbookId"}: code 2000 when the book joined the learner's books.
    QCoro::Task<ApiResult<Ack>> addWordbook(const QString &wordbookId) const;
};
