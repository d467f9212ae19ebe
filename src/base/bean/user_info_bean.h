#pragma once

#include "base/model/json_fields.h"

#include <QDateTime>
#include <QString>

#include <optional>

// The signed-in user. An empty record (every field absent) stands for nobody
// signed in. Its JSON without the token is also how the user is stored.
struct UserInfoBean
{
    std::optional<QString> sessionToken;
    std::optional<QString> userId;
    std::optional<QString> email;
    std::optional<QString> avatar; // possibly relative to Api::baseUrl
    std::optional<QString> nickname;
    std::optional<QString> phone;
    std::optional<QDateTime> startDate;
    std::optional<qint64> continuousLearning;
    std::optional<QString> wxOpenid;
    std::optional<QString> appleUid;
    std::optional<qint64> isWxBound;
    std::optional<QString> inviteCode;
    std::optional<qint64> gender;

    static Result<UserInfoBean> fromJson(const Json &json);
    Json toJson() const;
    // Every field present in `changes` replaces this record's.
    UserInfoBean copyWith(const UserInfoBean &changes) const;
    bool isEmpty() const { return *this == UserInfoBean(); }

    bool operator==(const UserInfoBean &) const = default;

protected:
    // Reads the user fields; throws DecodeError (caught by decodeRecord).
    static void readFields(const JsonReader &r, UserInfoBean &into);
};

// The user part of the application configuration: the same fields plus the
// way the user signed in.
struct UserDto : UserInfoBean
{
    std::optional<QString> loginType;

    static Result<UserDto> fromJson(const Json &json);
    Json toJson() const;
};
