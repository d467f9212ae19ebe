#pragma once

#include "base/api_client.h"
#include "domain/announcements/announcement_dto.h"

// The announcement endpoints of the application server.
class AnnouncementApi : public ApiClient
{
public:
    using ApiClient::ApiClient;

    // One page of announcements, read from the top level of the answer (this
    // endpoint has no envelope: WholeBody): `data()` is the page of a 2xx
    // answer that could be read; otherwise the status or `decodeError` says
    // why not.
    QCoro::Task<ApiResult<PageAnnouncementResponseDto>> page(AnnouncementPageRequest request) const;
};
