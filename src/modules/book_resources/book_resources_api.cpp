/*
 * Sends the query and turns its answer into a page: queryBookResources posts the request and lets
 * BookResourcesModelFactory::fromJson read the whole body.
 */
#include "book_resources_api.h"

Result<PageBookResourceResponse> BookResourcesModelFactory::fromJson(const Json &body)
{
    if (!body.is_object())
        return Result<PageBookResourceResponse>::failure(QStringLiteral("响应不是 JSON 对象"));
    const auto data = body.find("data");
    // A null "data" counts as absent: {"data": null} is read from the whole body, just as {} is,
    // while {"data": []} fails for not being an object.
    if (data == body.end() || data->is_null())
        return PageBookResourceResponse::fromJson(body);
    if (!data->is_object())
        return Result<PageBookResourceResponse>::failure(JsonReader::kindError("data", "对象"));
    return PageBookResourceResponse::fromJson(*data);
}

QCoro::Task<ApiResult<PageBookResourceResponse>> BookResourcesApi::queryBookResources(
    std::optional<QString> category, std::optional<QString> keyword, int pageNum) const
{
    BookResourceQueryRequest request;
    request.category = std::move(category);
    request.keyword = std::move(keyword);
    request.pageNum = pageNum;
    return post(QStringLiteral("/api/book-resources/query"), request.toJson(), Envelope::wholeBody(&BookResourcesModelFactory::fromJson));
}
