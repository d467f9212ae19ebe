#pragma once

#include "base/api_client.h"
#include "base/bean/user_info_bean.h"

// Profile endpoints of the application server.
class MineApi : public ApiClient
{
public:
    using ApiClient::ApiClient;

    // GET "/api/auth/userInfo": the signed-in user's record.
    QCoro::Task<ApiResult<UserInfoBean>> queryUserInfo() const;
};
