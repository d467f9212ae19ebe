#pragma once

#include "base/api_client.h"
#include "domain/dictionary/case_relation_models.h"
#include "domain/dictionary/dictionary_search.h"

#include <QList>

#include <optional>

// The dictionary endpoints of the application server.
class DictionaryApi : public ApiClient
{
public:
    using ApiClient::ApiClient;

    // POST "/api/dictionary/search" for `word` (sent trimmed): the entry the
    // word's look-up shows, none when no item matched. The answer is read
    // whole (WholeBody): its items or, failing those, its result shape.
    QCoro::Task<ApiResult<std::optional<DictionaryData>>> entry(QString word) const;
    // The same search read as the list of every match, in server order.
    QCoro::Task<ApiResult<QList<SearchResultItem>>> matches(QString keyword) const;
    // POST "/api/ai/case-relation" with {"russianWord"}: "success" true with
    // code 2000. No payload without a "data" (a word that is no verb);
    // dataError() says why one that came could not be read.
    QCoro::Task<ApiResult<CaseRelationResult>> caseRelation(QString russianWord) const;
};
