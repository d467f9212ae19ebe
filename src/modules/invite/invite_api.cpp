/*
 * Sends the two invite requests through the inherited `post` and turns each raw body into an
 * optional payload. Both readers share one template, so records and counters treat "data" alike:
 * missing or null succeeds with nullopt, while a wrong kind or an unreadable member fails with the
 * reason.
 */
#include "invite_api.h"

namespace {
// The payload of a raw answer: "data" read by `read` when the body is an object holding one.
template<typename T> Result<std::optional<T>> inviteData(const Json &body, Result<T> (*read)(const Json &))
{
    if (!body.is_object())
        return std::optional<T>(); // no envelope, no data
    const auto found = body.find("data");
    if (found == body.end() || found->is_null())
        return std::optional<T>();
    // {"data": 5} fails here, whereas {"data": null} has already returned as a success without a
    // payload.
    if (!found->is_object())
        return Result<std::optional<T>>::failure(JsonReader::kindError("data", "对象"));
    Result<T> record = read(*found);
    if (!record)
        return Result<std::optional<T>>::failure(record.error());
    return std::optional<T>(std::move(record.value()));
}

Result<std::optional<InviteRecordPage>> readInviteRecords(const Json &body)
{
    return inviteData(body, &InviteRecordPage::fromJson);
}

Result<std::optional<InviteStats>> readInviteStats(const Json &body)
{
    return inviteData(body, &InviteStats::fromJson);
}
} // namespace

// The filter is tested for presence, not for its value, so 0 is still sent: (2, 10, 0) gives
// pageNum 2, pageSize 10 and rewardStatus 0, while nullopt leaves the key out.
Json InviteRequests::recordsBody(int pageNum, int pageSize, std::optional<int> rewardStatus)
{
    Json body = Json::object();
    body["pageNum"] = pageNum;
    body["pageSize"] = pageSize;
    if (rewardStatus)
        body["rewardStatus"] = *rewardStatus;
    return body;
}

QCoro::Task<ApiResult<std::optional<InviteRecordPage>>> InviteApi::getRecords(
    int pageNum, int pageSize, std::optional<int> rewardStatus) const
{
    return post(QStringLiteral("/api/invite/records"), InviteRequests::recordsBody(pageNum, pageSize, rewardStatus),
        Envelope::wholeBody(&readInviteRecords));
}

QCoro::Task<ApiResult<std::optional<InviteStats>>> InviteApi::getStats() const
{
    HttpPostArgs args;
    args.contentType = QStringLiteral("application/x-www-form-urlencoded");
    args.rawBody = QByteArray();
    return post(QStringLiteral("/api/invite/stats"), Json(), Envelope::wholeBody(&readInviteStats), std::move(args));
}
