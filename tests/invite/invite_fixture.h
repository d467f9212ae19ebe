#pragma once

#include "base/bean/user_info_bean.h"
#include "base/model/json_fields.h"
#include "base/session/user_manager.h"

#include <QByteArray>
#include <QString>
#include <optional>

// What the invite tests share: the signed-in user's code and the records bodies.
namespace InviteFixture {

inline void setInviteCode(const std::optional<QString> &code)
{
    UserInfoBean user = UserManager::instance()->userInfo();
    user.inviteCode = code;
    UserManager::instance()->updateLoginUserInfo(user);
}

// A member of a request body as an integer; -1 when there is none.
inline int bodyField(const Json &body, const char *key)
{
    return body.is_object() && body.contains(key) && body[key].is_number_integer() ? body[key].get<int>() : -1;
}

// An answer of `count` records with ids from 1, reporting `total`.
inline QByteArray recordsPage(int count, int total)
{
    Json records = Json::array();
    for (int i = 1; i <= count; ++i)
        records.push_back({{"id", i}, {"inviteeNickname", "学员" + std::to_string(i)}});
    return QByteArray::fromStdString(Json {{"data", {{"records", records}, {"total", total}}}}.dump());
}

} // namespace InviteFixture
