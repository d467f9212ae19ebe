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
    // POST "/api/auth/updateInfo": done with code 2000 or 0.
    QCoro::Task<ApiResult<Ack>> updateUserInfo(const UpdateUserInfoRequest &request) const;
    // POST "/api/auth/changeEmail": binds `newEmail`, proven by the mailed
    // `code` (sent as a number). Each password goes only when given and not
    // empty, as given. Done with code 2000.
    QCoro::Task<ApiResult<Ack>> changeEmail(const QString &newEmail, qint64 code,
                                            const std::optional<QString> &password = std::nullopt,
                                            const std::optional<QString> &newPassword = std::nullopt) const;
};
