/*
 * Answers the invite endpoints of a fake HTTP server from a fixed, computed set of friends. Each
 * record is built from its index alone, so the same request gets the same body on every run and
 * nothing is stored between requests. The records path reads page and filter from the request
 * body, then filters, slices and serialises; the stats path counts over the same set, so its
 * figures agree with the lists. Replacement answers and delays are looked up per request, so a
 * test can change them between two calls.
 */
#include "fake_invite_server.h"

#include <nlohmann/json.hpp>

namespace {
using InviteFakeJson = nlohmann::ordered_json;

struct InvitedFriend
{
    const char *nickname;
    const char *email;
    int rewardStatus;
};

// Names that show each rule of the initials; the rest follow a pattern.
const InvitedFriend invitedFriends[] = {
    {"王小明", "wang@queyan.example", 1},
    {"anna lee", "anna@queyan.example", 0},
    {"", "bob@queyan.example", 1},
    {"Z", "z@queyan.example", 0},
    {"anna王", "annaw@queyan.example", 2},
    {"莫斯科的雪", "snow@queyan.example", 1},
    {"Иван", "ivan@queyan.example", 0},
};

InviteFakeJson inviteRecordJson(int index)
{
    const int seeds = int(std::size(invitedFriends));
    const InvitedFriend seed = index < seeds ? invitedFriends[index] : InvitedFriend {nullptr, nullptr, index % 3 == 0};
    // Just a null pointer selects the pattern; a nickname that is present but empty stays empty.
    const std::string nickname = seed.nickname ? seed.nickname : "学员" + std::to_string(index + 1);
    const std::string email = seed.email ? seed.email : "friend" + std::to_string(index + 1) + "@queyan.example";
    // Dates fall as the index rises, so the list runs newest first: index 0 gives day 24, index 22
    // gives day 2, padded to "02".
    const int day = 1 + (FakeInviteServer::recordCount - index) % 28;
    InviteFakeJson record = {
        {"id", 1000 + index},
        {"inviteeEmail", email},
        {"inviteeNickname", nickname},
        {"inviteTime", "2026-12-" + std::string(day < 10 ? "0" : "") + std::to_string(day) + " 20:15:00"},
        {"rewardStatus", seed.rewardStatus},
        {"rewardType", "会员天数"},
        {"rewardValue", 7},
        {"remark", index % 2 ? InviteFakeJson("好友首次学习完成") : InviteFakeJson()},
    };
    return record;
}

// Any filter other than 1 selects all records that are not granted, so 0 also matches the record
// with status 2. That splits the 23 into 8 granted and 15 pending.
bool inviteMatches(int index, std::optional<int> rewardStatus)
{
    if (!rewardStatus)
        return true;
    const int status = inviteRecordJson(index)["rewardStatus"].get<int>();
    return *rewardStatus == 1 ? status == 1 : status != 1;
}
} // namespace

FakeInviteServer::FakeInviteServer(FakeHttpServer &server)
{
    // Both responders capture this object, so it has to exist for as long as the server answers
    // these paths.
    server.setResponder(recordsPath, [this](const FakeHttpServer::Request &request) { return records(request); });
    server.setResponder(statsPath, [this](const FakeHttpServer::Request &) {
        return m_replaced.value(statsPath, FakeHttpServer::Reply::json(statsBody()));
    });
}

int FakeInviteServer::countFor(std::optional<int> rewardStatus)
{
    int count = 0;
    for (int i = 0; i < recordCount; ++i)
        count += inviteMatches(i, rewardStatus) ? 1 : 0;
    return count;
}

QByteArray FakeInviteServer::recordsBody(int pageNum, int pageSize, std::optional<int> rewardStatus)
{
    InviteFakeJson list = InviteFakeJson::array();
    int matched = 0;
    // Positions count matching records, not indexes. Page 3 of size 10 without a filter starts at
    // 20 and holds the last 3 records.
    const int first = (pageNum - 1) * pageSize;
    for (int i = 0; i < recordCount; ++i) {
        if (!inviteMatches(i, rewardStatus))
            continue;
        if (matched >= first && matched < first + pageSize)
            list.push_back(inviteRecordJson(i));
        // The loop runs on past the page's end because the final count is also the reported total.
        ++matched;
    }
    const InviteFakeJson body = {
        {"success", true}, {"message", "操作成功"}, {"code", 2000}, {"data", {{"records", list}, {"total", matched}}}};
    return QByteArray::fromStdString(body.dump());
}

QByteArray FakeInviteServer::statsBody()
{
    const InviteFakeJson body = {{"success", false}, {"message", "统计数据可能有延迟"}, {"code", 5001},
        {"data",
            {{"totalInvites", recordCount}, {"todayInvites", 2}, {"monthInvites", 11}, {"rewardedInvites", countFor(1)},
                {"pendingRewardInvites", countFor(0)}}}};
    return QByteArray::fromStdString(body.dump());
}

FakeHttpServer::Reply FakeInviteServer::records(const FakeHttpServer::Request &request) const
{
    if (m_replaced.contains(recordsPath))
        return m_replaced.value(recordsPath);
    // Parsing without exceptions turns a malformed body into a value that is no object, so it is
    // answered like an empty request: page 1, size 10, no filter.
    const InviteFakeJson body = InviteFakeJson::parse(request.body.toStdString(), nullptr, false);
    const auto number = [&body](const char *key, int fallback) {
        return body.is_object() && body.contains(key) && body[key].is_number_integer() ? body[key].get<int>()
                                                                                       : fallback;
    };
    std::optional<int> status;
    if (body.is_object() && body.contains("rewardStatus") && body["rewardStatus"].is_number_integer())
        status = body["rewardStatus"].get<int>();
    FakeHttpServer::Reply reply = FakeHttpServer::Reply::json(
        recordsBody(std::max(1, number("pageNum", 1)), std::max(1, number("pageSize", 10)), status));
    // The key -1 stands for no filter, as in delayFilter(). A replaced answer has already returned
    // above and gets no delay from here.
    reply.delayMs = m_delays.value(status.value_or(-1), 0);
    return reply;
}
