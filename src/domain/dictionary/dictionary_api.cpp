#include "dictionary_api.h"

namespace {
Result<ApiResponse<Json>> wholeBody(const std::optional<Json> &json)
{
    ApiResponse<Json> response;
    response.data = json;
    return response;
}
} // namespace

QCoro::Task<ApiResult<Json>> DictionaryApi::search(DictionarySearchRequest request) const
{
    return post<Json>(QStringLiteral("/api/dictionary/search"), request.toJson(), &wholeBody);
}

QCoro::Task<ApiResult<Json>> DictionaryApi::caseRelation(QString russianWord) const
{
    return post<Json>(QStringLiteral("/api/ai/case-relation"), Json{{"russianWord", toStdString(russianWord)}},
                      &wholeBody);
}
