#pragma once

#include "base/api_client.h"
#include "modules/invite/invite_records.h"

#include <optional>

// The two invite endpoints. Their answers are read raw: "data" is taken from
// any 2xx answer whose body is a JSON object, whatever its "code" says (an
// error envelope that carries data is still taken). `data()` is the payload
// when "data" held one; an absent or null "data" gives a payload of nullopt;
// a member of the wrong kind leaves `data()` empty with `dataError()` saying why.
class InviteApi : public ApiClient
{
public:
    using ApiClient::ApiClient;

    // POST {"pageNum", "pageSize"} and "rewardStatus" only when a filter is given.
    QCoro::Task<ApiResult<std::optional<InviteRecordPage>>> getRecords(
        int pageNum, int pageSize, std::optional<int> rewardStatus) const;
    // POST without a body, as a form.
    QCoro::Task<ApiResult<std::optional<InviteStats>>> getStats() const;
};

namespace InviteRequests {
// The records request's body.
Json recordsBody(int pageNum, int pageSize, std::optional<int> rewardStatus);
} // namespace InviteRequests
