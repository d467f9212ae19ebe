#pragma once

#include "base/api_client.h"
#include "modules/book_resources/book_resource_records.h"

// The book resource query. Any 2xx answer whose page can be read succeeds,
// whatever its "code" says: the page is "data" when the body holds one and
// the whole body when it holds none (then a page without records, so a
// server that answers without data gives an empty page, not a missing one).
// A record of the wrong shape leaves `data()` empty with `dataError()` saying why.
class BookResourcesApi : public ApiClient
{
public:
    using ApiClient::ApiClient;

    // POST the query request of page `pageNum` (20 a page, approved ones only).
    QCoro::Task<ApiResult<PageBookResourceResponse>> queryBookResources(
        std::optional<QString> category, std::optional<QString> keyword, int pageNum) const;
};

namespace BookResourcesModelFactory {
// The page of an answer's whole body, as above.
Result<PageBookResourceResponse> fromJson(const Json &body);
} // namespace BookResourcesModelFactory
