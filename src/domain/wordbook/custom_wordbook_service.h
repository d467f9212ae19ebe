#pragma once

#include "base/api_client.h"
#include "domain/wordbook/custom_wordbook.h"
#include "domain/wordbook/custom_wordbook_requests.h"
#include "domain/wordbook/ruzezon_word.h"
#include "domain/wordbook/wordbook_words.h"

#include <QList>

// The envelope of "/api/wordbooks/words": only a non-null "data" object is a page.
Result<ApiResponse<WordbookWordsResponse>> wordbookWordPageOfAnswer(const std::optional<Json> &json);

// The custom word-book endpoints of the application server. Each posts one
// body and passes the answer on as it came; callers judge it. Policies: the
// lists, the search, adding, removing and the plan want "success" and 2000,
// creating and updating 2000, a page of words "success".
class CustomWordbookService : public ApiClient
{
public:
    using ApiClient::ApiClient;

    // POST "/api/wordbooks/myCustomWordbooks" {}.
    QCoro::Task<ApiResult<QList<CustomWordbook>>> getMyCustomWordbooks() const;
    // POST "/api/wordbooks/create".
    QCoro::Task<ApiResult<Ack>> createCustomWordbook(const CreateCustomWordbookRequest &request) const;
    // POST "/api/wordbooks/update".
    QCoro::Task<ApiResult<Ack>> updateWordbook(const UpdateWordbookRequest &request) const;
    // POST "/api/wordbooks/search".
    QCoro::Task<ApiResult<QList<RuzezonWord>>> searchRuzezonWords(const RuzezonWordSearchRequest &request) const;
    // POST "/api/wordbooks/addWords".
    QCoro::Task<ApiResult<Ack>> addWordsToWordbook(const AddWordsToWordbookRequest &request) const;
    // POST "/api/wordbooks/removeWords".
    QCoro::Task<ApiResult<Ack>> removeWordsFromWordbook(const RemoveWordsFromWordbookRequest &request) const;
    // POST "/api/wordbooks/addCustomToLearn".
    QCoro::Task<ApiResult<Ack>> addCustomToLearn(const AddWordbookRequest &request) const;
    // POST "/api/wordbooks/words": one page; a body or "data" that is no
    // object is unreadable, an answer without "data" has no page.
    QCoro::Task<ApiResult<WordbookWordsResponse>> getWordbookWords(const WordbookWordsRequest &request) const;
};
