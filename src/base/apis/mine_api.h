#pragma once

#include "base/api_client.h"
#include "base/bean/user_info_bean.h"

#include <optional>

// What a profile update sends; an absent or empty avatar or phone, and an
// absent gender, stay out of the body.
struct UpdateUserInfoRequest
{
    std::optional<QString> avatar;
    QString nickname;
    std::optional<QString> phone;
    std::optional<int> gender; // the gender's code

    Json toJson() const;
};

// Profile endpoints of the application server.
class MineApi : public ApiClient
{
public:
    using ApiClient::ApiClient;

    // GET "/api/auth/userInfo": the signed-in user's record.
    QCoro::Task<ApiResult<UserInfoBean>> queryUserInfo() const;
    // POST "/api/auth/updateInfo"; an answer without data. Callers tell the
    // codes apart themselves (2000 or 0 is taken, 2004 is an expired session).
    QCoro::Task<ApiResult<Json>> updateUserInfo(const UpdateUserInfoRequest &request) const;
};
