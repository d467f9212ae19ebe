#pragma once

#include "base/http_response.h"
#include "global/services/announcement_dto.h"

#include <QPointer>

#include <QCoroTask>

class HttpUtils;

// The announcement endpoints of the application server. Each user makes
// its own over the shared client; it holds nothing else.
class AnnouncementApi
{
public:
    explicit AnnouncementApi(HttpUtils *http = nullptr);

    using PageResponse = HttpResponse<PageAnnouncementResponseDto>;

    // One page. The response comes back whatever its status (callers test
    // ok() and the body); a 2xx answer whose body cannot be read is a
    // failure, as is a missing client.
    QCoro::Task<Result<PageResponse>> page(AnnouncementPageRequest request) const;

private:
    QPointer<HttpUtils> m_http;
};
