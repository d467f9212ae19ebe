#pragma once

#include "base/api_client.h"
#include "domain/dictionary/dictionary_search.h"

// The dictionary endpoints of the application server. The service reads
// their answers field by field (it accepts more than the common envelope
// does), so `data()` is the whole parsed body; absent when the body was empty.
class DictionaryApi : public ApiClient
{
public:
    using ApiClient::ApiClient;

    // POST "/api/dictionary/search".
    QCoro::Task<ApiResult<Json>> search(DictionarySearchRequest request) const;
    // POST "/api/ai/case-relation" with {"russianWord"}.
    QCoro::Task<ApiResult<Json>> caseRelation(QString russianWord) const;
};
