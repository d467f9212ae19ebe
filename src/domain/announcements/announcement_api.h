#pragma once

#include "base/api_client.h"
#include "domain/announcements/announcement_dto.h"

// The announcement endpoints of the application server. Neither answer has
// an envelope (WholeBody): `data()` is the record of a 2xx answer that could
// be read; otherwise the status or `decodeError` says why not.
class AnnouncementApi : public ApiClient
{
public:
    using ApiClient::ApiClient;

    // One page of published announcements.
    QCoro::Task<ApiResult<PageAnnouncementResponseDto>> page(AnnouncementPageRequest request) const;
    // One announcement by its id.
    QCoro::Task<ApiResult<AnnouncementDto>> detail(QString id) const;
};
