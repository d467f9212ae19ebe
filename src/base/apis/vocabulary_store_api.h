#pragma once

#include "base/api_client.h"

// The word-book store of the application server.
class VocabularyStoreApi : public ApiClient
{
public:
    using ApiClient::ApiClient;

    // POST "/api/wordbooks/add" {"wordbookId"}: code 2000 when the book joined the learner's books.
    QCoro::Task<ApiResult<Json>> addWordbook(const QString &wordbookId) const;
};
