#include "mine_api.h"

#include "base/model/model_factories.h"

QCoro::Task<ApiResult<UserInfoBean>> MineApi::queryUserInfo() const
{
    return get(QStringLiteral("/api/auth/userInfo"), Envelope::strict(&UserModelFactory::fromJson));
}
