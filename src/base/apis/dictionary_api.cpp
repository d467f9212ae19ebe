/*
 * Posts dictionary queries and hands the answer back as raw JSON, leaving its structure to the
 * caller.
 */
#include "dictionary_api.h"

#include "base/api.h"

namespace {
Result<ApiResponse<Json>> wholeBody(const std::optional<Json> &json)
{
    // Only data is filled in: the body is not taken apart into code or message, and an absent body
    // leaves data empty.
    ApiResponse<Json> response;
    response.data = json;
    return response;
}

HttpPostArgs applicationServer()
{
    HttpPostArgs args;
    // Reads baseUrl per request, so a switched server applies from the next call.
    args.options = RequestOptions{.baseUrl = Api::baseUrl, .onlyWriteLogging = false};
    return args;
}
} // namespace

QCoro::Task<ApiResult<Json>> DictionaryApi::search(DictionarySearchRequest request) const
{
    return post<Json>(QStringLiteral("/api/dictionary/search"), request.toJson(), &wholeBody, applicationServer());
}

QCoro::Task<ApiResult<Json>> DictionaryApi::caseRelation(QString russianWord) const
{
    return post<Json>(QStringLiteral("/api/ai/case-relation"), Json{{"russianWord", toStdString(russianWord)}},
                      &wholeBody, applicationServer());
}
