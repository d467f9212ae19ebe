/*
 * Decodes the invite answers' JSON into records, counters and pages. Each `fromJson` reads its
 * members inside `decodeRecord`, and numbers go through `wholeNumber`, which throws DecodeError
 * for a wrong kind. Absent members fall back to 0, an empty text or an empty list.
 */
#include "invite_records.h"

#include <cmath>
#include <limits>

std::optional<qint64> InviteJson::wholeNumber(const JsonReader &reader, const char *key)
{
    const Json *value = reader.value(key);
    if (!value)
        return std::nullopt;
    // Integers skip the path through double, which cannot hold every whole number above 2^53.
    if (value->is_number_integer())
        return reader.integer(key);
    if (!value->is_number_float())
        throw DecodeError(JsonReader::kindError(key, "数字"));
    // Beyond what an integer holds the number reads as the nearest bound.
    const double cut = std::trunc(value->get<double>());
    // trunc cuts towards zero, so 3.7 gives 3 and -3.7 gives -3. The limit of 9.2e18 lies just
    // under the largest qint64, about 9.22e18, so the cast at the end never sees a value out of
    // range, which would be undefined behaviour.
    if (cut >= 9.2e18)
        return std::numeric_limits<qint64>::max();
    if (cut <= -9.2e18)
        return std::numeric_limits<qint64>::min();
    return qint64(cut);
}

Result<InviteRecord> InviteRecord::fromJson(const Json &json)
{
    return decodeRecord<InviteRecord>([&] {
        const JsonReader r(json);
        InviteRecord record;
        record.id = InviteJson::wholeNumber(r, "id").value_or(0);
        record.inviteeEmail = r.text("inviteeEmail").value_or(QString());
        record.inviteeNickname = r.text("inviteeNickname").value_or(QString());
        record.inviteTime = r.text("inviteTime").value_or(QString());
        record.rewardStatus = InviteJson::wholeNumber(r, "rewardStatus").value_or(0);
        record.rewardType = r.text("rewardType").value_or(QString());
        record.rewardValue = InviteJson::wholeNumber(r, "rewardValue").value_or(0);
        r.text("remark"); // a text or null, not kept
        return record;
    });
}

Result<InviteStats> InviteStats::fromJson(const Json &json)
{
    return decodeRecord<InviteStats>([&] {
        const JsonReader r(json);
        InviteStats stats;
        stats.totalInvites = InviteJson::wholeNumber(r, "totalInvites").value_or(0);
        stats.todayInvites = InviteJson::wholeNumber(r, "todayInvites").value_or(0);
        stats.monthInvites = InviteJson::wholeNumber(r, "monthInvites").value_or(0);
        // Called only for the check: without these two calls a text in either member would no
        // longer fail the counters.
        InviteJson::wholeNumber(r, "rewardedInvites");
        InviteJson::wholeNumber(r, "pendingRewardInvites");
        return stats;
    });
}

Result<InviteRecordPage> InviteRecordPage::fromJson(const Json &json)
{
    return decodeRecord<InviteRecordPage>([&] {
        const JsonReader r(json);
        InviteRecordPage page;
        // One unreadable record fails the page, but a missing list is simply empty. `total` is
        // read on its own and may exceed the records held, which is what
        // InviteController::hasMore() compares.
        page.records = r.records<InviteRecord>("records", maxRecords).value_or(QList<InviteRecord>());
        page.total = InviteJson::wholeNumber(r, "total").value_or(0);
        return page;
    });
}
