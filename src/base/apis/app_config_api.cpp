/*
 * Fetches the app configuration, with the answer decoded under the strict envelope policy.
 */
#include "app_config_api.h"

#include "base/model/model_factories.h"

QCoro::Task<ApiResult<ConfigBean>> AppConfigApi::queryAppConfig() const
{
    return post(QStringLiteral("/api/app/config"), Json::object(),
                Envelope::strict(&AppConfigModelFactory::fromJson));
}
