#pragma once

#include "base/api_client.h"
#include "base/bean/config_bean.h"

// The application configuration endpoint.
class AppConfigApi : public ApiClient
{
public:
    using ApiClient::ApiClient;

    // POST "/api/app/config" with an empty object.
    QCoro::Task<ApiResult<ConfigBean>> queryAppConfig() const;
};
