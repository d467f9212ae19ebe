#include "app_config_api.h"

#include "base/model/model_factories.h"

QCoro::Task<ApiResult<ConfigBean>> AppConfigApi::queryAppConfig() const
{
    return post<ConfigBean>(QStringLiteral("/api/app/config"), Json::object(), &AppConfigModelFactory::fromJson);
}
