#pragma once

#include "base/model/json_fields.h"

#include <QList>
#include <QMetaType>
#include <QString>
#include <optional>
#include <qqmlintegration.h>

// One friend who registered with the user's code. Every member may be absent
// or null; numbers lose any fraction ("id" 3.7 is 3). A member of the wrong
// kind fails the record, and with it the whole page.
struct InviteRecord
{
    Q_GADGET
    QML_VALUE_TYPE(inviteRecord)
    Q_PROPERTY(qint64 id MEMBER id)
    Q_PROPERTY(QString inviteeEmail MEMBER inviteeEmail)
    Q_PROPERTY(QString inviteeNickname MEMBER inviteeNickname)
    Q_PROPERTY(QString inviteTime MEMBER inviteTime)
    Q_PROPERTY(qint64 rewardStatus MEMBER rewardStatus)
    Q_PROPERTY(QString rewardType MEMBER rewardType)
    Q_PROPERTY(qint64 rewardValue MEMBER rewardValue)
    Q_PROPERTY(bool rewarded READ rewarded)

public:
    static constexpr qint64 rewardGranted = 1;

    qint64 id = 0;
    QString inviteeEmail;
    QString inviteeNickname;
    QString inviteTime; // shown as the server wrote it
    qint64 rewardStatus = 0; // 1: granted; anything else: pending
    QString rewardType;
    qint64 rewardValue = 0;

    bool rewarded() const { return rewardStatus == rewardGranted; }

    static Result<InviteRecord> fromJson(const Json &json);
    bool operator==(const InviteRecord &) const = default;
};

// The user's invite counters. `received` tells one answer from the next, so
// a view can restart its count for a new object with equal numbers.
struct InviteStats
{
    Q_GADGET
    QML_VALUE_TYPE(inviteStats)
    Q_PROPERTY(qint64 totalInvites MEMBER totalInvites)
    Q_PROPERTY(qint64 todayInvites MEMBER todayInvites)
    Q_PROPERTY(qint64 monthInvites MEMBER monthInvites)
    Q_PROPERTY(quint64 received MEMBER received)

public:
    qint64 totalInvites = 0;
    qint64 todayInvites = 0;
    qint64 monthInvites = 0;
    quint64 received = 0;

    // "rewardedInvites" and "pendingRewardInvites" must be numbers or null, and are not kept.
    static Result<InviteStats> fromJson(const Json &json);
    bool operator==(const InviteStats &) const = default;
};

// The "data" of a records answer.
struct InviteRecordPage
{
    QList<InviteRecord> records;
    qint64 total = 0;

    // A page asks for ten; an answer's records past this are dropped unread.
    static constexpr qsizetype maxRecords = 100;

    static Result<InviteRecordPage> fromJson(const Json &json);
};

namespace InviteJson {
// A JSON number without its fraction; absent for a missing key or null. Any
// other kind fails the record (DecodeError).
std::optional<qint64> wholeNumber(const JsonReader &reader, const char *key);
} // namespace InviteJson

Q_DECLARE_METATYPE(InviteRecord)
Q_DECLARE_METATYPE(InviteStats)
