#pragma once

#include "base/api_client.h"
#include "base/bean/user_info_bean.h"

#include <optional>

// Profile endpoints of the application server.
class MineApi : public ApiClient
{
public:
    using ApiClient::ApiClient;

    // GET "/api/auth/userInfo": the signed-in user's record.
    QCoro::Task<ApiResult<UserInfoBean>> queryUserInfo() const;
    // POST "/api/auth/changeEmail": binds `newEmail`, proven by the mailed
    // `code` (sent as a number). Each password goes only when given and not
    // empty, as given. Done with code 2000.
    QCoro::Task<ApiResult<Json>> changeEmail(const QString &newEmail, qint64 code,
                                             const std::optional<QString> &password = std::nullopt,
                                             const std::optional<QString> &newPassword = std::nullopt) const;
};
